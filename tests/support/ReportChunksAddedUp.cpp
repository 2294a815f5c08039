/*
 * Rebuilds a whole report in one document; the preview's start position goes to the next chunk
 * only, and -1 means no preview to replace.
 */
#include "ReportChunksAddedUp.h"

#include <QTextDocument>

void AddUpReportChunks(QTextDocument& added, const ReportChunks& chunks)
{
    added.setHtml(chunks.first);
    int preview = -1;
    if (!chunks.preview.isNull()) {
        preview = ReportEnd(added);
        AddReportChunk(added, chunks.preview);
    }
    for (const QString& chunk : chunks.rest) {
        AddReportChunk(added, chunk, preview);
        preview = -1;
    }
}
