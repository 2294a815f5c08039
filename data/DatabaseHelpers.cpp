// The approach, project-type, file-name and drive-space helpers.
#include "data/DatabaseFuncs.h"

#include "data/GlobalVars.h"

#include <QFileInfo>
#include <QStorageInfo>

// Turns approach and project-type codes into display text, tests and cleans file names, and
// measures free disk space. The approach functions use the same two texts, so a name from the list
// converts to its code and back unchanged. The project-type functions read the globals ProjectType
// and ProgramYear.
QString GetApproachName(qint32 approachID)
{
    switch (approachID) {
    case 1: return QStringLiteral("Calculated");
    case 2: return QStringLiteral("Measured");
    default: return QStringLiteral("Unknown");
    }
}

qint16 GetApproachCode(const QString& approachText)
{
    // The match is exact and case-sensitive; other text gives 0, which GetApproachName shows as
    // "Unknown".
    if (approachText == QLatin1String("Calculated"))
        return 1;
    if (approachText == QLatin1String("Measured"))
        return 2;
    return 0;
}

QStringList GetApproachNames()
{
    return {QStringLiteral("Calculated"), QStringLiteral("Measured")};
}

QString GetProjectTypeText()
{
    const bool sizeClasses = ProgramYear >= 2003;
    switch (ProjectType) {
    case 1: return sizeClasses ? QStringLiteral("<500 kW or 250,000 therms/year") : QStringLiteral("Small Customer");
    case 2: return sizeClasses ? QStringLiteral(">=500 kW or 250,000 therms/year") : QStringLiteral("Large Customer");
    default: return QStringLiteral("Unknown");
    }
}

QString GetProjectTypeText2()
{
    return GetProjectTypeText();
}

bool IsValidProjectType(qint32 value)
{
    // A value of 0 asks about the current ProjectType, so 0 is still invalid while that is unset.
    const qint32 type = value == 0 ? ProjectType : value;
    return type == 1 || type == 2;
}

bool HasInvalidFileChars(const QString& name)
{
    for (const QChar c : name)
        if (QStringLiteral("\\/:*?\"<>|").contains(c))
            return true;
    return false;
}

QString SafeFileName(const QString& name)
{
    QString safe = name;
    // Replacement is one for one: "a/b:c" becomes "a_b_c".
    for (QChar& c : safe)
        if (HasInvalidFileChars(QString(c)) || c.category() == QChar::Other_Control)
            c = QLatin1Char('_');
    return safe;
}

double GetDriveFreeKB(const QString& path)
{
    const QFileInfo info(path);
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    const QStorageInfo storage(folder);
    // 0 therefore means either a full volume or one that cannot be queried.
    if (!storage.isValid() || !storage.isReady())
        return 0;
    return static_cast<double>(storage.bytesAvailable()) / 1024.0;
}
