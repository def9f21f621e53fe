// The board area of the main window: a canvas image of the 376 x 376 board that the window draws
// stones into and that paint events copy to the screen. The board can be shown enlarged (board
// size 1, 1.5 or 2) and the canvas then holds that many more pixels, times the screen's device
// pixel ratio, so the drawing stays sharp. Drawing and pointer positions are in board units: the
// pixels of the board at 100 %. Pointer events are passed on in those units.
#ifndef OLVAR_UI_BOARD_CANVAS_H
#define OLVAR_UI_BOARD_CANVAS_H

#include <QImage>
#include <QWidget>
#include <functional>

namespace olvar {

class BoardCanvas : public QWidget {
  Q_OBJECT
 public:
  // Receives a pointer event at board unit (x, y); the window adds its board offset.
  using MoveHandler = std::function<void(int x, int y)>;
  using PressHandler = std::function<void(Qt::MouseButton button, int x, int y)>;
  // Called when the screen's device pixel ratio is no longer the canvas's: the window redraws.
  using RatioHandler = std::function<void()>;

  explicit BoardCanvas(QWidget* parent = nullptr);

  void SetHandlers(MoveHandler onMove, PressHandler onPress, RatioHandler onRatio = nullptr);
  // Shows the board `scale` times its size and gives the canvas `scale` times the device pixel
  // ratio as many pixels; the canvas is then white until drawn.
  void SetResolution(double scale, double devicePixelRatio);
  double Scale() const { return scale_; }
  // The canvas's pixels per board unit.
  double Ratio() const { return canvas_.devicePixelRatio(); }
  // The picture as it is shown, drawn in board units (its device pixel ratio is Ratio()); the
  // window draws into it and then calls Changed for the rectangle it changed.
  QImage& Canvas() { return canvas_; }
  const QImage& Canvas() const { return canvas_; }
  // Asks for a repaint of the rectangle r of board units.
  void Changed(const QRect& r);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QPoint BoardUnits(const QPointF& local) const;

  QImage canvas_;
  double scale_ = 1;
  double builtForRatio_ = 1;  // the device pixel ratio the canvas was made for
  MoveHandler onMove_;
  PressHandler onPress_;
  RatioHandler onRatio_;
};

}  // namespace olvar

#endif  // OLVAR_UI_BOARD_CANVAS_H
