#include "OwnFileTargets.h"

#include "data/GlobalVars.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <unistd.h>

OwnFileTargets::OwnFileTargets(const QString& programFolder, const QString& folder)
{
    const QDir program(programFolder);
    const QDir out(folder);
    const QString store = program.filePath(QStringLiteral("vorn2003.mdb"));
    const QString symlink = out.filePath(QStringLiteral("Store link.mdb"));
    const QString hardLink = out.filePath(QStringLiteral("Store copy.mdb"));
    EXPECT_TRUE(QFile::link(store, symlink));
    EXPECT_EQ(::link(QFile::encodeName(store).constData(), QFile::encodeName(hardLink).constData()), 0);
    const QString other = out.filePath(QStringLiteral("Other open.mdb"));
    ado::Connection::CreateFile(other);
    m_other = ado::NewConnection();
    m_other->Open(kJet40Provider + ado::QuoteDataSource(other) + kConnectionTail);
    m_targets = {
        {QStringLiteral("the store"), store},
        {QStringLiteral("the working database"), program.filePath(QStringLiteral("working2003.mdb"))},
        {QStringLiteral("a blank database"), program.filePath(QStringLiteral("Blank2003.MDB"))},
        {QStringLiteral("the store through a link"), symlink},
        {QStringLiteral("the store under another name"), hardLink},
        {QStringLiteral("another open database"), other},
    };
}

OwnFileTargets::~OwnFileTargets()
{
    m_other->Close();
}

QList<QByteArray> OwnFileTargets::Contents() const
{
    QList<QByteArray> contents;
    for (const OwnFileTarget& target : m_targets) {
        QFile file(target.path);
        contents << (file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    }
    return contents;
}
