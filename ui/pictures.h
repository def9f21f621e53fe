// The window's pictures, embedded as Qt resources under :/pictures.
#ifndef OLVAR_UI_PICTURES_H
#define OLVAR_UI_PICTURES_H

#include <QByteArray>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <vector>

namespace olvar {

// The bytes of the board picture: a 376 x 376 BMP with 8 bits per pixel and a 256-entry palette.
QByteArray BoardPictureBytes();
// ImageList1: the 23 tool images of 16 x 16 pixels, in index order.
const std::vector<QPixmap>& ToolImages();
// ImageListBW: 0 the black stone, 1 the white stone, 2 有 (Renju), 3 无 (Gomoku); 21 x 21.
const std::vector<QImage>& StoneImages();
// The 188 x 188 splash picture.
QPixmap SplashPicture();
// The program's icon.
QIcon ProgramIcon();

}  // namespace olvar

#endif  // OLVAR_UI_PICTURES_H
