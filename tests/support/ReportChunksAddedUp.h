#pragma once
// A report's chunks added up as the viewer adds them: the first chunk, its
// preview (when there is one), then each later chunk in order, the first of
// them taking the preview's place.

#include "shell/ReportChunks.h"

class QTextDocument;

// Adds up the chunks in `added` (which may carry the report's base URL).
void AddUpReportChunks(QTextDocument& added, const ReportChunks& chunks);
