/*
 * Keeps the board picture in an image and copies it to the widget when Qt asks for a repaint.
 * SetResolution makes a blank image, the owner draws into it and reports the altered rectangle
 * through Changed, and paintEvent shows it. Pointer events go the other way, from widget pixels
 * back to board units.
 */
#include "ui/board_canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

#include "ui/board_geometry.h"

namespace olvar {

BoardCanvas::BoardCanvas(QWidget* parent) : QWidget(parent) {
  SetResolution(1, 1);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardCanvas::SetHandlers(MoveHandler onMove, PressHandler onPress, RatioHandler onRatio) {
  onMove_ = std::move(onMove);
  onPress_ = std::move(onPress);
  onRatio_ = std::move(onRatio);
}

void BoardCanvas::SetResolution(double scale, double devicePixelRatio) {
  scale_ = scale;
  builtForRatio_ = devicePixelRatio;
  // Enlargement and screen ratio multiply: scale 1.5 at ratio 2 gives 3, so 376 board units become
  // 1128 pixels.
  const double ratio = scale * devicePixelRatio;
  const int pixels = static_cast<int>(std::lround(kBoardPictureSize * ratio));
  canvas_ = QImage(pixels, pixels, QImage::Format_RGB32);
  canvas_.setDevicePixelRatio(ratio);
  canvas_.fill(Qt::white);
  const int side = static_cast<int>(std::lround(kBoardPictureSize * scale));
  setFixedSize(side, side);
  update();
}

void BoardCanvas::Changed(const QRect& r) {
  if (scale_ == 1) {
    update(r);
    return;
  }
  const QRectF s(r.x() * scale_, r.y() * scale_, r.width() * scale_, r.height() * scale_);
  // Rounded outwards, then grown by one pixel because smooth scaling can blend into neighbours: at
  // 1.5, units 1 to 4 become 1.5 to 6, then 0 to 7.
  update(s.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void BoardCanvas::paintEvent(QPaintEvent* event) {
  // Runs before the painter is opened, since the handler may replace the canvas.
  if (onRatio_ && devicePixelRatioF() != builtForRatio_) {
    // Moved to a screen of another pixel ratio: the window draws the canvas anew.
    onRatio_();
  }
  QPainter p(this);
  const QRect r = event->rect();
  if (canvas_.devicePixelRatio() == 1) {
    p.drawImage(r.topLeft(), canvas_, r);
    return;
  }
  p.setClipRect(r);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.drawImage(QRectF(0, 0, width(), height()), canvas_);
}

QPoint BoardCanvas::BoardUnits(const QPointF& local) const {
  // Floor, unlike a bare cast, keeps positions left of or above the board negative: at scale 1.5,
  // -1 gives -1, not 0.
  return QPoint(static_cast<int>(std::floor(local.x() / scale_)),
                static_cast<int>(std::floor(local.y() / scale_)));
}

void BoardCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = BoardUnits(event->position());
  if (onMove_) onMove_(pos.x(), pos.y());
}

void BoardCanvas::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = BoardUnits(event->position());
  if (onPress_) onPress_(event->button(), pos.x(), pos.y());
  // The right button's pop-up menu comes as a context-menu event of the window.
  if (event->button() != Qt::LeftButton) event->ignore();
}

}  // namespace olvar
