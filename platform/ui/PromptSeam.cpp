/*
 * Keeps one process-wide prompt handler, empty at first, which a setter swaps and a getter returns
 * by reference.
 */
#include "ui/PromptSeam.h"

namespace {

PromptHandler& Handler()
{
    static PromptHandler handler;
    return handler;
}

} // namespace

PromptHandler SetPromptHandler(PromptHandler handler)
{
    PromptHandler previous = std::move(Handler());
    Handler() = std::move(handler);
    return previous;
}

const PromptHandler& CurrentPromptHandler()
{
    return Handler();
}
