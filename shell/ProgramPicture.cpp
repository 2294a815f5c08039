/*
 * Draws the program's picture in code, packs drawings of it into one raw file, and reads them
 * back. WriteProgramPictures draws each size of ProgramPictureSizes and hands the images to
 * WritePictureFile; ProgramPicture asks ReadProgramPicture for one size and draws it when that
 * gives a null image. Writer and reader share the layout described at kMagic, so a change to one
 * needs the same change in the other. Drawing works on a QPixmap and so needs a QGuiApplication.
 */
#include "shell/ProgramPicture.h"

#include "shell/PageLook.h"
#include "sys/System.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QtEndian>

#include <cstring>

namespace {

// The file: these eight bytes, the number of pictures, then each picture's
// width and height and its pixels, rows from the top, each pixel 0xffRRGGBB;
// every number 32 bits, least significant byte first.
constexpr char kMagic[8] = {'V', 'O', 'R', 'N', 'P', 'I', 'C', '1'};
// Larger than any file of the shown sizes; a larger file is not read.
constexpr qint64 kMaxFileSize = 4 * 1024 * 1024;
// Keeps the byte count of a picture in range: 4096 x 4096 x 4 is 67108864, which fits even a
// 32-bit qsizetype.
constexpr quint32 kMaxSide = 4096;

void AppendNumber(QByteArray& out, quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

} // namespace

QList<QSize> ProgramPictureSizes()
{
    return {QSize(64, 64), QSize(300, 143)};
}

QPixmap DrawProgramPicture(int width, int height)
{
    QPixmap pixmap(width, height);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height);
    sky.setColorAt(0.0, QColor(120, 190, 235));
    sky.setColorAt(1.0, QColor(225, 245, 255));
    p.fillRect(pixmap.rect(), sky);

    // The sun.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 205, 60));
    // The radius comes from the height in both directions, so the sun stays round in a wide
    // picture: about 20 pixels at 300 x 143.
    p.drawEllipse(QPointF(width * 0.82, height * 0.24), height * 0.14, height * 0.14);

    // Hills.
    p.setBrush(QColor(90, 160, 80));
    QPainterPath hills;
    hills.moveTo(0, height * 0.78);
    hills.cubicTo(width * 0.25, height * 0.62, width * 0.55, height * 0.92, width, height * 0.7);
    hills.lineTo(width, height);
    hills.lineTo(0, height);
    hills.closeSubpath();
    p.drawPath(hills);

    // A plain building with lit windows.
    const QRectF building(width * 0.12, height * 0.34, width * 0.2, height * 0.5);
    p.setBrush(QColor(70, 90, 110));
    p.drawRect(building);
    p.setBrush(QColor(255, 240, 150));
    // The last window ends at 0.12 + 2 x 0.3 + 0.16 = 0.88 of the building's width and 0.08 + 3 x
    // 0.22 + 0.12 = 0.86 of its height, inside the wall.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col)
            p.drawRect(QRectF(building.left() + building.width() * (0.12 + col * 0.3),
                              building.top() + building.height() * (0.08 + row * 0.22), building.width() * 0.16,
                              building.height() * 0.12));

    // A lightning leaf: the programme's mark.
    QPainterPath bolt;
    bolt.moveTo(width * 0.47, height * 0.14);
    bolt.lineTo(width * 0.39, height * 0.52);
    bolt.lineTo(width * 0.46, height * 0.52);
    bolt.lineTo(width * 0.41, height * 0.86);
    bolt.lineTo(width * 0.56, height * 0.42);
    bolt.lineTo(width * 0.49, height * 0.42);
    bolt.lineTo(width * 0.55, height * 0.14);
    bolt.closeSubpath();
    p.setBrush(QColor(0, 150, 150));
    p.setPen(QPen(QColor(0, 90, 90), 1.5));
    p.drawPath(bolt);

    QFont font(QString::fromLatin1(kPageFontFamily));
    font.setBold(true);
    font.setPixelSize(qMax(10, height / 6));
    p.setFont(font);
    p.setPen(QColor(0, 70, 90));
    p.drawText(QRectF(width * 0.5, height * 0.45, width * 0.5, height * 0.3), Qt::AlignCenter,
               QStringLiteral("Vorn2003"));
    font.setBold(false);
    // The floor of 8 pixels counts at a height of 64, where 64 / 11 gives 5; a height of 143 gives
    // 13.
    font.setPixelSize(qMax(8, height / 11));
    p.setFont(font);
    p.drawText(QRectF(width * 0.5, height * 0.68, width * 0.5, height * 0.2), Qt::AlignCenter,
               QStringLiteral("Keldrane Program"));
    p.end();
    return pixmap;
}

bool WritePictureFile(const QString& path, const QList<QImage>& pictures, QString* error)
{
    QByteArray out(kMagic, sizeof kMagic);
    AppendNumber(out, static_cast<quint32>(pictures.size()));
    for (const QImage& picture : pictures) {
        // Brings each pixel to 32 bits of the form 0xffRRGGBB, which the loop below reads as whole
        // numbers.
        const QImage image = picture.convertToFormat(QImage::Format_RGB32);
        AppendNumber(out, static_cast<quint32>(image.width()));
        AppendNumber(out, static_cast<quint32>(image.height()));
        for (int y = 0; y < image.height(); ++y) {
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                AppendNumber(out, row[x]);
        }
    }
    // QSaveFile writes to a temporary file and puts it in place at commit, so the three steps must
    // all succeed, in this order.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !sys::WriteAll(file, out) || !file.commit()) {
        if (error)
            *error = sys::FileErrorText(file);
        return false;
    }
    return true;
}

bool WriteProgramPictures(const QString& path, QString* error)
{
    QList<QImage> pictures;
    for (const QSize& size : ProgramPictureSizes())
        pictures << DrawProgramPicture(size.width(), size.height()).toImage();
    return WritePictureFile(path, pictures, error);
}

QImage ReadProgramPicture(const QString& path, QSize size)
{
    QFile file;
    if (!sys::OpenRegularFile(file, path, QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return QImage();
    const QByteArray data = file.readAll();
    qsizetype at = sizeof kMagic;
    const auto number = [&](quint32& value) {
        if (data.size() - at < 4)
            return false;
        value = qFromLittleEndian<quint32>(data.constData() + at);
        at += 4;
        return true;
    };
    quint32 count = 0;
    if (data.size() < at || std::memcmp(data.constData(), kMagic, sizeof kMagic) != 0 || !number(count))
        return QImage();
    // The whole file is read as the pictures it names, to its last byte,
    // before any of them is taken.
    qsizetype found = -1;
    // Too large a count does not make this run on: each round must find its numbers and pixels in
    // the data, else the read ends.
    for (quint32 i = 0; i < count; ++i) {
        quint32 width = 0, height = 0;
        if (!number(width) || !number(height) || width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
            return QImage();
        const qsizetype bytes = qsizetype(width) * height * 4;
        if (data.size() - at < bytes)
            return QImage();
        // The first picture of the size counts, and its place is kept while the walk goes on. With
        // 64 x 64 and 300 x 143 in the file, the pixels start at 20 and at 20 + 16384 + 8 = 16412,
        // and the file ends at 16412 + 171600 = 188012.
        if (found < 0 && QSize(int(width), int(height)) == size)
            found = at;
        at += bytes;
    }
    if (at != data.size() || found < 0)
        return QImage();
    QImage image(size, QImage::Format_RGB32);
    // Rows lie in the file without gaps, so row y starts y x width x 4 bytes after the first;
    // copying row by row leaves the image's own line layout to scanLine.
    for (int y = 0; y < size.height(); ++y)
        qFromLittleEndian<quint32>(data.constData() + found + qsizetype(y) * size.width() * 4, size.width(),
                                   image.scanLine(y));
    return image;
}

QPixmap ProgramPicture(int width, int height)
{
    const QImage made = ReadProgramPicture(
        QDir(sys::ProgramFolder()).filePath(QString::fromLatin1(kProgramPictureFile)), QSize(width, height));
    return made.isNull() ? DrawProgramPicture(width, height) : QPixmap::fromImage(made);
}
