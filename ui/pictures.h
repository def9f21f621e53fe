// The window's pictures, embedded as Qt resources under :/pictures. Each picture of the board and
// the tool bars exists at 1x and, drawn with twice the detail, at 2x for screens and board sizes
// with more pixels.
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
// The board picture at 2x: 752 x 752, lines at 38 + 48k, two pixels wide.
QImage BoardPicture2x();
// ImageList1: the kToolImageCount tool images of 16 x 16 pixels, in index order (17..23 the
// grades Monkpig .. Domini and Master); at 2x 32 x 32 pixels with a device pixel ratio of 2.
constexpr int kToolImageCount = 24;
const std::vector<QPixmap>& ToolImages();
const std::vector<QPixmap>& ToolImages2x();
// ImageListBW: 0 the black stone, 1 the white stone, 2 有 (Renju), 3 无 (Gomoku); 21 x 21, at 2x
// 42 x 42 with a device pixel ratio of 2.
const std::vector<QImage>& StoneImages();
const std::vector<QImage>& StoneImages2x();
// The 188 x 188 splash picture.
QPixmap SplashPicture();
// The program's icon.
QIcon ProgramIcon();

}  // namespace olvar

#endif  // OLVAR_UI_PICTURES_H
