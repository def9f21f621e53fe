// The board area of the main window: a 376 x 376 canvas image that the window draws stones into
// and that paint events copy to the screen. Pointer events are passed on in the window's client
// coordinates (the canvas sits at BoardLeft, BoardTop).
#ifndef OLVAR_UI_BOARD_CANVAS_H
#define OLVAR_UI_BOARD_CANVAS_H

#include <QImage>
#include <QWidget>
#include <functional>

namespace olvar {

class BoardCanvas : public QWidget {
  Q_OBJECT
 public:
  // Receives a pointer event at local pixel (x, y); the window adds its board offset.
  using MoveHandler = std::function<void(int x, int y)>;
  using PressHandler = std::function<void(Qt::MouseButton button, int x, int y)>;

  explicit BoardCanvas(QWidget* parent = nullptr);

  void SetHandlers(MoveHandler onMove, PressHandler onPress);
  // The picture as it is shown; the window draws into it and then calls update() for the
  // rectangle it changed.
  QImage& Canvas() { return canvas_; }
  const QImage& Canvas() const { return canvas_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QImage canvas_;
  MoveHandler onMove_;
  PressHandler onPress_;
};

}  // namespace olvar

#endif  // OLVAR_UI_BOARD_CANVAS_H
