#include "ui/board_canvas.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "ui/board_geometry.h"

namespace olvar {

BoardCanvas::BoardCanvas(QWidget* parent)
    : QWidget(parent), canvas_(kBoardPictureSize, kBoardPictureSize, QImage::Format_RGB32) {
  canvas_.fill(Qt::white);
  setFixedSize(kBoardPictureSize, kBoardPictureSize);
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BoardCanvas::SetHandlers(MoveHandler onMove, PressHandler onPress) {
  onMove_ = std::move(onMove);
  onPress_ = std::move(onPress);
}

void BoardCanvas::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  const QRect r = event->rect();
  p.drawImage(r.topLeft(), canvas_, r);
}

void BoardCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (onMove_) onMove_(pos.x(), pos.y());
}

void BoardCanvas::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (onPress_) onPress_(event->button(), pos.x(), pos.y());
  // The right button's pop-up menu comes as a context-menu event of the window.
  if (event->button() != Qt::LeftButton) event->ignore();
}

}  // namespace olvar
