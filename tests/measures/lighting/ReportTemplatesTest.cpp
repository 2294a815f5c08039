// The shipped report templates of the lighting measures: present in every
// programme year's folder, with their markers in place, and the line-item
// blocks of the middle templates using only the line-item tokens that the
// lighting table writer replaces.
#include "ProgramFolderBuilder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTextStream>

#include <gtest/gtest.h>

namespace {

QStringList TemplateLines(const QString& year, const QString& name)
{
    // The file the build installs as Template<year>/<name>.
    QFile file(mkprogram::TemplateSource(QStringLiteral(VORN_SOURCE_DIR "/programfolder"),
                                         QStringLiteral("Template") + year, name));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines;
    QTextStream in(&file);
    while (!in.atEnd())
        lines << in.readLine();
    return lines;
}

// The lines between the BEGIN line and the END line.
QStringList Content(const QStringList& lines)
{
    QStringList content;
    bool copying = false;
    for (const QString& line : lines) {
        if (!copying) {
            copying = line.contains(QStringLiteral("<!-- BEGIN -->"));
            continue;
        }
        if (line == QStringLiteral("<!-- END -->"))
            return content;
        content << line;
    }
    return {}; // no BEGIN or no END
}

QStringList Tokens(const QString& line)
{
    QStringList tokens;
    static const QRegularExpression token(QStringLiteral("\\*\\*([^*]+)\\*\\*"));
    for (auto it = token.globalMatch(line); it.hasNext();)
        tokens << it.next().captured(1);
    return tokens;
}

const QStringList kYears{QStringLiteral("2001"), QStringLiteral("2002"), QStringLiteral("2003")};

TEST(LightingReportTemplates, EveryYearHasTheTemplatesWithTheirMarkers)
{
    for (const QString& year : kYears) {
        for (const char* name : {"CSLighting.html", "MSLighting1.html", "MSLighting2.html", "MSLighting3.html",
                                 "MSLightingControl1.html", "MSLightingControl2.html", "MSLightingControl3.html"}) {
            SCOPED_TRACE((year + QLatin1Char(' ') + QLatin1String(name)).toStdString());
            const QStringList content = Content(TemplateLines(year, QLatin1String(name)));
            ASSERT_FALSE(content.isEmpty());
            // A loop block of an ordinary template starts with its statement
            // comment; the middle templates' blocks have none.
            if (QLatin1String(name).endsWith(QLatin1String("2.html")))
                continue;
            for (int i = 0; i < content.size(); ++i) {
                if (content[i] != QStringLiteral("<!-- LOOP -->"))
                    continue;
                ASSERT_LT(i + 1, content.size());
                EXPECT_TRUE(content[i + 1].trimmed().startsWith(QStringLiteral("<!-- SELECT ")));
            }
        }
    }
}

struct MiddleTemplate {
    const char* name;
    QSet<QString> tokens;
};

TEST(LightingReportTemplates, TheLineItemBlocksUseOnlyTheLineItemTokens)
{
    const MiddleTemplate middles[] = {
        {"MSLighting2.html",
         {"LineItem", "NumFixturesE", "NumFixturesP", "WattsPerFixE", "OpHoursE", "WattsPerFixP", "OpHoursP",
          "LampTypeE", "LampLengthE", "BallastTypeE", "LampsPerFixE", "WattsPerLampE", "LampTypeP", "LampLengthP",
          "BallastTypeP", "LampsPerFixP", "WattsPerLampP"}},
        {"MSLightingControl2.html",
         {"LineItem", "NumFixtures", "WattsPerFix", "LampType", "LampLength", "BallastType", "LampsPerFix",
          "WattsPerLamp"}},
    };
    for (const QString& year : kYears) {
        for (const MiddleTemplate& middle : middles) {
            SCOPED_TRACE((year + QLatin1Char(' ') + QLatin1String(middle.name)).toStdString());
            const QStringList content = Content(TemplateLines(year, QLatin1String(middle.name)));
            ASSERT_FALSE(content.isEmpty());
            const qsizetype loop = content.indexOf(QStringLiteral("<!-- LOOP -->"));
            const qsizetype end = content.indexOf(QStringLiteral("<!-- END LOOP -->"));
            ASSERT_GE(loop, 0);
            ASSERT_GT(end, loop + 1);
            QSet<QString> used;
            for (qsizetype i = 0; i < content.size(); ++i) {
                const QStringList tokens = Tokens(content[i]);
                if (i <= loop || i >= end) {
                    // Outside the block lines are copied as they stand.
                    EXPECT_TRUE(tokens.isEmpty()) << content[i].toStdString();
                    continue;
                }
                // The block has no statement, and one token at most per line is replaced.
                EXPECT_FALSE(content[i].contains(QStringLiteral("<!--"))) << content[i].toStdString();
                ASSERT_LE(tokens.size(), 1) << content[i].toStdString();
                if (!tokens.isEmpty()) {
                    EXPECT_TRUE(middle.tokens.contains(tokens[0])) << tokens[0].toStdString();
                    used << tokens[0];
                }
            }
            EXPECT_EQ(used, middle.tokens);
        }
    }
}

} // namespace
