#pragma once
// The program's picture: the windows' icon, and the picture of the start
// screen and of the About box. The build draws it once, at each size it is
// shown at, into a file of the program folder, and the program shows it from
// there: a start draws no picture and shapes none of its text. Where the
// file lacks a size (or cannot be read), the program draws the picture itself.

#include <QImage>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>

// The file in the program folder that holds the picture.
inline constexpr char kProgramPictureFile[] = "VornPicture.raw";

// The sizes it is shown at, in pixels: the windows' icon, then the start
// screen's and the About box's picture.
QList<QSize> ProgramPictureSizes();

// Draws the picture (width x height pixels).
QPixmap DrawProgramPicture(int width, int height);

// Writes the pictures into a file of the program's pictures; false, with the
// reason in *error, when it could not be written (a file already there is
// then left as it was).
bool WritePictureFile(const QString& path, const QList<QImage>& pictures, QString* error = nullptr);
// Writes the program's picture, drawn at every size it is shown at, into the file.
bool WriteProgramPictures(const QString& path, QString* error = nullptr);

// The picture of that size as the file holds it; a null image when the file
// cannot be read, is not such a file, or holds no picture of that size.
QImage ReadProgramPicture(const QString& path, QSize size);

// The picture at that size: from the program folder's file, else drawn.
QPixmap ProgramPicture(int width, int height);
