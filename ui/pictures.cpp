#include "ui/pictures.h"

#include <QFile>
#include <QString>

// The resource library is static, so its registration has to be asked for once.
static void RegisterPictureResources() {
  static const bool registered = [] {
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
  if (!f.open(QIODevice::ReadOnly)) return QByteArray();
  return f.readAll();
}

const std::vector<QPixmap>& ToolImages() {
  RegisterPictureResources();
  static const std::vector<QPixmap> images = [] {
    std::vector<QPixmap> v;
    for (int i = 0; i < 23; ++i)
      v.emplace_back(QStringLiteral(":/pictures/tool_%1.png").arg(i, 2, 10, QChar('0')));
    return v;
  }();
  return images;
}

const std::vector<QImage>& StoneImages() {
  RegisterPictureResources();
  static const std::vector<QImage> images = {
      QImage(PicturePath("stone_black.png")), QImage(PicturePath("stone_white.png")),
      QImage(PicturePath("rule_with.png")), QImage(PicturePath("rule_without.png"))};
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
