#pragma once
// The guided step-by-step entry: a page's fields are asked one prompt at a
// time in the order of its StepByStep rows, and each answer is written into
// the page's own control so that the page reacts as to the user's input.

#include <QString>

class Page;

// Returns 1 when every row was dealt with, 2 when the user cancelled a prompt.
qint16 StepThroughForm(Page* page);

// The steps by field type; each returns its last prompt's result, or 0 when
// it showed none.
qint16 StepList(Page* page, const QString& controlName, const QString& prompt, const QString& helpRef);
qint16 StepText(Page* page, const QString& controlName, const QString& prompt, const QString& helpRef);
qint16 StepMultiLineText(Page* page, const QString& controlName, const QString& prompt, const QString& helpRef);
qint16 StepCheck(Page* page, const QString& controlName, const QString& prompt, const QString& helpRef);
qint16 StepCustomText(Page* page, const QString& controlName, const QString& prompt, const QString& helpRef);
