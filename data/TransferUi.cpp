/*
 * Holds the one installed TransferUi, created empty on first use, and swaps or lends it.
 */
#include "data/TransferUi.h"

#include <utility>

namespace {

TransferUi& Installed()
{
    static TransferUi ui;
    return ui;
}

} // namespace

TransferUi SetTransferUi(TransferUi ui)
{
    return std::exchange(Installed(), std::move(ui));
}

const TransferUi& CurrentTransferUi()
{
    return Installed();
}
