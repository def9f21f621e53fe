/*
 * Loads the program's pictures from compiled-in Qt resources. Each accessor first asks for the
 * registration, then reads by path. The tool and stone lists are built on the first call and
 * shared as references afterwards, while the board, splash and icon pictures are read anew each
 * time. Functions that build pixmaps need an existing QGuiApplication.
 */
#include "ui/pictures.h"

#include <QFile>
#include <QString>

// The resource library is static, so its registration has to be asked for once.
static void RegisterPictureResources() {
  static const bool registered = [] {
    // The macro declares an external function, so it must be expanded outside any namespace.
    Q_INIT_RESOURCE(olvar_pictures);
    return true;
  }();
  (void)registered;
}

namespace olvar {
namespace {

QString PicturePath(const char* name) {
  return QStringLiteral(":/pictures/") + name;
}

}  // namespace

QByteArray BoardPictureBytes() {
  RegisterPictureResources();
  QFile f(PicturePath("board.bmp"));
  // Initialize turns the empty array into a null picture, and the board is then drawn white.
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

QImage BoardPicture2x() {
  RegisterPictureResources();
  return QImage(PicturePath("board@2x.png")).convertToFormat(QImage::Format_RGB32);
}

const std::vector<QPixmap>& ToolImages() {
  RegisterPictureResources();
  static const std::vector<QPixmap> images = [] {
    std::vector<QPixmap> v;
    for (int i = 0; i < kToolImageCount; ++i)
      v.emplace_back(QStringLiteral(":/pictures/tool_%1.png").arg(i, 2, 10, QChar('0')));
    return v;
  }();
  return images;
}

const std::vector<QPixmap>& ToolImages2x() {
  RegisterPictureResources();
  static const std::vector<QPixmap> images = [] {
    std::vector<QPixmap> v;
    for (int i = 0; i < kToolImageCount; ++i) {
      v.emplace_back(QStringLiteral(":/pictures/tool_%1@2x.png").arg(i, 2, 10, QChar('0')));
      // At ratio 2, 32 pixels count as 16 units, which matches the 1x picture of the same index.
      v.back().setDevicePixelRatio(2);
    }
    return v;
  }();
  return images;
}

const std::vector<QImage>& StoneImages() {
  RegisterPictureResources();
  // The order matters: DrawStone picks 0 or 1 by index % 2.
  static const std::vector<QImage> images = {
      QImage(PicturePath("stone_black.png")), QImage(PicturePath("stone_white.png")),
      QImage(PicturePath("rule_with.png")), QImage(PicturePath("rule_without.png"))};
  return images;
}

const std::vector<QImage>& StoneImages2x() {
  RegisterPictureResources();
  static const std::vector<QImage> images = [] {
    std::vector<QImage> v;
    for (const char* name :
         {"stone_black@2x.png", "stone_white@2x.png", "rule_with@2x.png", "rule_without@2x.png"}) {
      v.emplace_back(PicturePath(name));
      v.back().setDevicePixelRatio(2);
    }
    return v;
  }();
  return images;
}

QPixmap SplashPicture() {
  RegisterPictureResources();
  return QPixmap(PicturePath("splash.png"));
}

QIcon ProgramIcon() {
  RegisterPictureResources();
  return QIcon(PicturePath("icon.png"));
}

}  // namespace olvar
