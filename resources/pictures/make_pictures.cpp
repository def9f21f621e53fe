// olvar-pictures DIR: draws every picture of the window into DIR and writes DIR/pictures.qrc,
// which lists them for the resource compiler. Run at build time with the offscreen platform.
// olvar-pictures --icons DIR: draws the desktop icon theme's sizes of the icon into DIR.
//
// Pictures: board.bmp (376 x 376, 8 bits with a 256-entry palette, lines at 19 + 24k),
// stone_black.png and stone_white.png (21 x 21 on a transparent ground), rule_with.png and
// rule_without.png (21 x 21, the characters 有 and 无), tool_00.png .. tool_23.png (16 x 16),
// splash.png (188 x 188) and icon.png (32 x 32).
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr int kBoardPixels = 376;
constexpr int kWoodShades = 192;  // palette entries 0..191 are wood, 192.. are ink

// A small deterministic hash of two integers into 0..1, for the wood's speckle.
double Hash01(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return static_cast<double>((h ^ (h >> 16)) & 0xFFFF) / 65535.0;
}

// Wood brightness 0..1 of pixel (x, y): long grain rings with a little speckle.
double WoodShade(int x, int y) {
  const double ring = std::sin(0.11 * y + 2.2 * std::sin(0.017 * x) + 0.6 * std::sin(0.05 * y));
  const double fine = std::sin(0.9 * y + 0.3 * std::sin(0.2 * x));
  double v = 0.55 + 0.22 * ring + 0.06 * fine + 0.08 * (Hash01(x, y) - 0.5);
  return v < 0 ? 0 : (v > 1 ? 1 : v);
}

void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// Writes the board as a Windows BMP: file header, 40-byte information header, 256-entry palette
// and bottom-up rows of palette indices (142,454 bytes in all).
bool WriteBoard(const QString& path) {
  std::vector<QColor> palette(256);
  for (int i = 0; i < kWoodShades; ++i) {
    const double t = static_cast<double>(i) / (kWoodShades - 1);
    palette[i] = QColor(static_cast<int>(196 + 44 * t), static_cast<int>(146 + 48 * t),
                        static_cast<int>(78 + 46 * t));
  }
  for (int i = kWoodShades; i < 256; ++i) palette[i] = QColor(38, 24, 12);  // ink

  std::vector<uint8_t> pixels(kBoardPixels * kBoardPixels);
  for (int y = 0; y < kBoardPixels; ++y) {
    for (int x = 0; x < kBoardPixels; ++x) {
      pixels[y * kBoardPixels + x] =
          static_cast<uint8_t>(std::lround(WoodShade(x, y) * (kWoodShades - 1)));
    }
  }
  const uint8_t ink = kWoodShades;
  const int first = 19, last = 19 + 24 * 14;
  for (int k = 0; k < 15; ++k) {
    const int p = 19 + 24 * k;
    for (int q = first; q <= last; ++q) {
      pixels[q * kBoardPixels + p] = ink;  // vertical line
      pixels[p * kBoardPixels + q] = ink;  // horizontal line
    }
  }
  // A second line just outside the grid frames the board.
  for (int q = first - 1; q <= last + 1; ++q) {
    pixels[(first - 1) * kBoardPixels + q] = ink;
    pixels[(last + 1) * kBoardPixels + q] = ink;
    pixels[q * kBoardPixels + first - 1] = ink;
    pixels[q * kBoardPixels + last + 1] = ink;
  }
  // Star points on D12, L12, H8, D4 and L4.
  const int stars[5][2] = {{3, 3}, {11, 3}, {7, 7}, {3, 11}, {11, 11}};
  for (const auto& s : stars) {
    const int cx = 19 + 24 * s[0], cy = 19 + 24 * s[1];
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        if (dx * dx + dy * dy <= 10) pixels[(cy + dy) * kBoardPixels + cx + dx] = ink;
  }

  const uint32_t header = 14 + 40 + 256 * 4;
  const uint32_t size = header + kBoardPixels * kBoardPixels;  // rows of 376 need no padding
  std::vector<uint8_t> out;
  out.push_back('B');
  out.push_back('M');
  Put32(out, size);
  Put32(out, 0);
  Put32(out, header);
  Put32(out, 40);
  Put32(out, kBoardPixels);
  Put32(out, kBoardPixels);
  Put16(out, 1);
  Put16(out, 8);
  Put32(out, 0);  // no compression
  Put32(out, kBoardPixels * kBoardPixels);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, 256);
  Put32(out, 0);
  for (const QColor& c : palette) {
    out.push_back(static_cast<uint8_t>(c.blue()));
    out.push_back(static_cast<uint8_t>(c.green()));
    out.push_back(static_cast<uint8_t>(c.red()));
    out.push_back(0);
  }
  for (int y = kBoardPixels - 1; y >= 0; --y)
    out.insert(out.end(), pixels.begin() + y * kBoardPixels,
               pixels.begin() + (y + 1) * kBoardPixels);
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly)) return false;
  return f.write(reinterpret_cast<const char*>(out.data()), static_cast<qint64>(out.size())) ==
         static_cast<qint64>(out.size());
}

// The board at 2x (752 x 752, written as PNG): the same wood, palette, frame and star points with
// each board pixel drawn as two by two, the grain and the speckle computed for every one of them.
QImage Board2x() {
  constexpr int n = 2 * kBoardPixels;
  QImage img(n, n, QImage::Format_RGB32);
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const double ring =
          std::sin(0.055 * y + 2.2 * std::sin(0.0085 * x) + 0.6 * std::sin(0.025 * y));
      const double fine = std::sin(0.45 * y + 0.3 * std::sin(0.1 * x));
      double v = 0.55 + 0.22 * ring + 0.06 * fine + 0.08 * (Hash01(x + 7919, y) - 0.5);
      v = v < 0 ? 0 : (v > 1 ? 1 : v);
      const double t = std::lround(v * (kWoodShades - 1)) / static_cast<double>(kWoodShades - 1);
      img.setPixel(x, y,
                   qRgb(static_cast<int>(196 + 44 * t), static_cast<int>(146 + 48 * t),
                        static_cast<int>(78 + 46 * t)));
    }
  }
  const QRgb ink = qRgb(38, 24, 12);
  auto dot = [&](int bx, int by) {  // one board pixel
    for (int d = 0; d < 4; ++d) img.setPixel(2 * bx + d % 2, 2 * by + d / 2, ink);
  };
  const int first = 19, last = 19 + 24 * 14;
  for (int k = 0; k < 15; ++k) {
    const int p = 19 + 24 * k;
    for (int q = first; q <= last; ++q) {
      dot(p, q);
      dot(q, p);
    }
  }
  for (int q = first - 1; q <= last + 1; ++q) {
    dot(q, first - 1);
    dot(q, last + 1);
    dot(first - 1, q);
    dot(last + 1, q);
  }
  // Star points: round discs centred on the middle of the point's two by two pixels.
  const int stars[5][2] = {{3, 3}, {11, 3}, {7, 7}, {3, 11}, {11, 11}};
  for (const auto& s : stars) {
    const int cx = 2 * (19 + 24 * s[0]), cy = 2 * (19 + 24 * s[1]);
    for (int dy = -7; dy <= 7; ++dy)
      for (int dx = -7; dx <= 7; ++dx) {
        const double ex = dx + 0.5, ey = dy + 0.5;
        if (ex * ex + ey * ey <= 44) img.setPixel(cx + dx, cy + dy, ink);
      }
  }
  return img;
}

QImage Blank(int w, int h) {
  QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
  img.fill(Qt::transparent);
  return img;
}

// A shaded stone filling a square image of `size` pixels.
QImage Stone(int size, bool black) {
  QImage img = Blank(size, size);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF r(0.5, 0.5, size - 1.0, size - 1.0);
  QRadialGradient g(r.center(), size * 0.55, r.center() - QPointF(size * 0.18, size * 0.2));
  if (black) {
    g.setColorAt(0.0, QColor(120, 120, 125));
    g.setColorAt(0.45, QColor(30, 30, 34));
    g.setColorAt(1.0, QColor(4, 4, 6));
    p.setPen(QPen(QColor(0, 0, 0), 0.8));
  } else {
    g.setColorAt(0.0, QColor(255, 255, 255));
    g.setColorAt(0.6, QColor(238, 238, 232));
    g.setColorAt(1.0, QColor(178, 178, 170));
    p.setPen(QPen(QColor(120, 120, 112), 0.8));
  }
  p.setBrush(g);
  p.drawEllipse(r);
  return img;
}

QFont CjkFont(int pixels) {
  QFont f(QStringLiteral("WenQuanYi Micro Hei"));
  f.setPixelSize(pixels);
  f.setBold(true);
  f.setStyleStrategy(QFont::PreferAntialias);
  return f;
}

// One character centred in a w x h image, in `colour`.
QImage Character(int w, int h, const QString& text, const QColor& colour, int pixels) {
  QImage img = Blank(w, h);
  QPainter p(&img);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setFont(CjkFont(pixels));
  p.setPen(colour);
  p.drawText(QRect(0, 0, w, h), Qt::AlignCenter, text);
  return img;
}

// The 16 x 16 tool images, in the order of the tool image list.
class ToolPainter {
 public:
  explicit ToolPainter(QImage* img) : p_(img) { p_.setRenderHint(QPainter::Antialiasing); }
  QPainter& p() { return p_; }

  void Page() {
    QPolygonF page({{2.5, 1.5}, {10.5, 1.5}, {13.5, 4.5}, {13.5, 14.5}, {2.5, 14.5}});
    p_.setPen(QPen(QColor(70, 70, 80), 1));
    p_.setBrush(QColor(252, 252, 248));
    p_.drawPolygon(page);
    p_.drawPolyline(QPolygonF({{10.5, 1.5}, {10.5, 4.5}, {13.5, 4.5}}));
  }
  void TextLines() {
    p_.setPen(QPen(QColor(40, 70, 160), 1));
    for (int y = 6; y <= 12; y += 2) p_.drawLine(QPointF(4.5, y + 0.5), QPointF(11.5, y + 0.5));
  }
  // A filled arrow pointing left (dir -1) or right (dir 1), centred on x = cx.
  void Arrow(double cx, int dir, const QColor& c) {
    p_.setPen(Qt::NoPen);
    p_.setBrush(c);
    const double tip = cx + dir * 6, back = cx - dir * 5, neck = cx + dir * 0.5;
    p_.drawPolygon(QPolygonF({{tip, 8},
                              {neck, 2.5},
                              {neck, 5.5},
                              {back, 5.5},
                              {back, 10.5},
                              {neck, 10.5},
                              {neck, 13.5}}));
  }
  void Bar(double x, const QColor& c) { p_.fillRect(QRectF(x, 2, 2, 12), c); }

 private:
  QPainter p_;
};

// Tool image `index` at `scale` (1 or 2) times 16 x 16 pixels.
QImage ToolImage(int index, int scale = 1) {
  QImage img = Blank(16 * scale, 16 * scale);
  ToolPainter t(&img);
  QPainter& p = t.p();
  p.scale(scale, scale);
  // A character drawn at the image's own resolution.
  auto character = [&](const char* text, const QColor& colour) {
    p.drawImage(QRect(0, 0, 16, 16),
                Character(16 * scale, 16 * scale, QString::fromUtf8(text), colour, 15 * scale));
  };
  const QColor green(30, 130, 60), red(210, 30, 30), blue(30, 70, 200);
  switch (index) {
    case 0:  // New: a blank page
      t.Page();
      break;
    case 1:  // Open: a page with text
      t.Page();
      t.TextLines();
      break;
    case 2:  // Save: a page with a red arrow
      t.Page();
      p.setPen(Qt::NoPen);
      p.setBrush(red);
      p.drawPolygon(QPolygonF(
          {{8, 14}, {3.5, 8.5}, {6.5, 8.5}, {6.5, 4}, {9.5, 4}, {9.5, 8.5}, {12.5, 8.5}}));
      break;
    case 3:  // Backward
      t.Arrow(8, -1, green);
      break;
    case 4:  // Forward
      t.Arrow(8, 1, green);
      break;
    case 5:  // First move: an arrow pointing left against a bar
      t.Bar(1, green);
      t.Arrow(9, -1, green);
      break;
    case 6:  // Last move: an arrow pointing right against a bar
      t.Bar(13, green);
      t.Arrow(7, 1, green);
      break;
    case 7:  // Stop computing: two red bars
      p.fillRect(QRectF(3, 2, 4, 12), red);
      p.fillRect(QRectF(9, 2, 4, 12), red);
      break;
    case 8:  // the computer plays Black
      character("黑", QColor(0, 0, 0));
      break;
    case 9:  // the computer plays White
      character("白", QColor(90, 90, 90));
      break;
    case 10: {  // the computer never moves: a person's face
      p.setPen(QPen(QColor(120, 80, 20), 1));
      p.setBrush(QColor(255, 214, 90));
      p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(40, 30, 10));
      p.drawEllipse(QRectF(4.5, 5, 2, 2.5));
      p.drawEllipse(QRectF(9.5, 5, 2, 2.5));
      p.setPen(QPen(QColor(40, 30, 10), 1.2));
      p.setBrush(Qt::NoBrush);
      p.drawArc(QRectF(4.5, 6, 7, 5.5), 200 * 16, 140 * 16);
      break;
    }
    case 11:    // Reminder off: a red N
    case 12: {  // Reminder on: a blue Y
      QFont f(QStringLiteral("DejaVu Sans"));
      f.setPixelSize(15);
      f.setBold(true);
      p.setFont(f);
      p.setPen(index == 11 ? red : blue);
      p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, index == 11 ? "N" : "Y");
      break;
    }
    case 13: {  // Start computing: a spanner
      p.setPen(QPen(QColor(90, 100, 115), 3, Qt::SolidLine, Qt::RoundCap));
      p.drawLine(QPointF(3.5, 12.5), QPointF(9.5, 6.5));
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(90, 100, 115));
      p.drawEllipse(QRectF(7.5, 1.5, 7, 7));
      p.setBrush(Qt::transparent);
      p.setCompositionMode(QPainter::CompositionMode_Clear);
      p.drawRect(QRectF(11, 1, 2.5, 4.5));
      p.setCompositionMode(QPainter::CompositionMode_SourceOver);
      break;
    }
    case 14: {  // About: a question mark
      p.setPen(QPen(QColor(20, 60, 160), 1));
      p.setBrush(QColor(210, 225, 255));
      p.drawEllipse(QRectF(0.5, 0.5, 15, 15));
      QFont f(QStringLiteral("DejaVu Sans"));
      f.setPixelSize(13);
      f.setBold(true);
      p.setFont(f);
      p.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, "?");
      break;
    }
    case 15:  // Renju in the menu: 有
      character("有", QColor(150, 20, 20));
      break;
    case 16:  // Gomoku in the menu: 无
      character("无", QColor(20, 20, 140));
      break;
    case 23: {  // Master, the grade after Domini: a golden crown with jewels
      const QColor gold(235, 180, 20), outline(110, 70, 10);
      p.setPen(QPen(outline, 0.8));
      p.setBrush(gold);
      p.drawPolygon(
          QPolygonF({{2.5, 11}, {1.5, 4.5}, {5.5, 8}, {8, 3}, {10.5, 8}, {14.5, 4.5}, {13.5, 11}}));
      p.drawRect(QRectF(2.5, 11, 11, 3));
      for (const QPointF& tip : {QPointF(1.5, 3.5), QPointF(8, 2), QPointF(14.5, 3.5)})
        p.drawEllipse(tip, 1.3, 1.3);
      p.setPen(Qt::NoPen);
      p.setBrush(red);
      p.drawEllipse(QPointF(8, 12.5), 1.3, 1.1);
      p.setBrush(blue);
      p.drawEllipse(QPointF(4.8, 12.5), 0.9, 0.9);
      p.drawEllipse(QPointF(11.2, 12.5), 0.9, 0.9);
      break;
    }
    default: {  // 17..22, the grades: a face whose colour deepens and whose stars grow with skill
      const int grade = index - 17;
      static const QColor faces[6] = {QColor(250, 170, 190), QColor(240, 200, 140),
                                      QColor(190, 140, 90),  QColor(200, 110, 40),
                                      QColor(120, 90, 170),  QColor(40, 40, 60)};
      p.setPen(QPen(QColor(60, 40, 30), 1));
      p.setBrush(faces[grade]);
      p.drawEllipse(QRectF(1.5, 3.5, 12, 12));
      p.setPen(Qt::NoPen);
      p.setBrush(grade == 5 ? QColor(250, 250, 250) : QColor(30, 20, 10));
      p.drawRect(QRectF(4.5, 8, 1.5, 2));
      p.drawRect(QRectF(9, 8, 1.5, 2));
      if (grade == 0) {  // the pig's snout
        p.setBrush(QColor(220, 110, 140));
        p.drawEllipse(QRectF(5.5, 10.5, 4, 3));
      }
      p.setBrush(QColor(230, 170, 0));
      for (int s = 0; s <= grade; ++s) p.drawRect(QRectF(1 + 2.5 * s, 0.5, 2, 2));
      break;
    }
  }
  p.end();
  return img;
}

QImage Splash() {
  QImage img(188, 188, QImage::Format_RGB32);
  for (int y = 0; y < 188; ++y)
    for (int x = 0; x < 188; ++x) {
      const double v = WoodShade(x * 2, y * 2);
      img.setPixel(x, y,
                   qRgb(static_cast<int>(196 + 44 * v), static_cast<int>(146 + 48 * v),
                        static_cast<int>(78 + 46 * v)));
    }
  QPainter p(&img);
  p.setPen(QColor(60, 40, 20));
  for (int k = 0; k < 8; ++k) {
    const int c = 10 + 24 * k;
    p.drawLine(c, 10, c, 178);
    p.drawLine(10, c, 178, c);
  }
  p.setRenderHint(QPainter::Antialiasing);
  const int stones[][3] = {{2, 5, 1}, {3, 5, 0}, {4, 5, 1}, {3, 6, 0},
                           {4, 6, 0}, {5, 6, 1}, {2, 6, 0}};
  for (const auto& s : stones)
    p.drawImage(10 + 24 * s[0] - 10, 10 + 24 * s[1] - 10, Stone(21, s[2] == 1));
  p.setPen(QPen(QColor(110, 70, 30), 1));
  p.setBrush(QColor(236, 204, 140, 225));
  p.drawRoundedRect(QRectF(14.5, 24.5, 159, 82), 8, 8);
  p.setRenderHint(QPainter::TextAntialiasing);
  QFont title(QStringLiteral("DejaVu Serif"));
  title.setPixelSize(44);
  title.setBold(true);
  p.setFont(title);
  const QRect band(0, 24, 188, 56);
  p.setPen(QColor(255, 250, 230));
  p.drawText(band.translated(2, 2), Qt::AlignCenter, QStringLiteral("Olvar"));
  p.setPen(QColor(120, 20, 20));
  p.drawText(band, Qt::AlignCenter, QStringLiteral("Olvar"));
  QFont sub(QStringLiteral("DejaVu Sans"));
  sub.setPixelSize(14);
  sub.setBold(true);
  p.setFont(sub);
  p.setPen(QColor(40, 25, 10));
  p.drawText(QRect(0, 78, 188, 24), Qt::AlignCenter, QStringLiteral("Gomoku · Renju  6.8"));
  p.end();
  return img.convertToFormat(QImage::Format_Indexed8);
}

QImage Icon() {
  QImage img = Blank(32, 32);
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(110, 70, 30), 1));
  p.setBrush(QColor(222, 176, 100));
  p.drawRoundedRect(QRectF(0.5, 0.5, 31, 31), 4, 4);
  p.setPen(QColor(60, 40, 20));
  for (int k = 0; k < 4; ++k) {
    p.drawLine(QPointF(4 + 8 * k, 2), QPointF(4 + 8 * k, 30));
    p.drawLine(QPointF(2, 4 + 8 * k), QPointF(30, 4 + 8 * k));
  }
  p.drawImage(QRect(5, 5, 14, 14), Stone(21, true));
  p.drawImage(QRect(13, 13, 14, 14), Stone(21, false));
  p.end();
  return img;
}

// The program's icon for the desktop's icon theme, drawn afresh at `size` pixels (16 to 256) so
// that every size is sharp: the same wooden board with a black and a white stone as icon.png.
QImage ThemeIcon(int size) {
  QImage img = Blank(size, size);
  const double unit = size / 32.0;  // the design is on a 32 x 32 grid
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing);
  const double rim = qMax(1.0, std::round(unit));
  p.setPen(QPen(QColor(110, 70, 30), rim));
  p.setBrush(QColor(222, 176, 100));
  p.drawRoundedRect(QRectF(rim / 2, rim / 2, size - rim, size - rim), 4 * unit, 4 * unit);
  // Grid lines stay thin and on whole pixels at every size.
  const double line = qMax(1.0, std::round(size / 64.0));
  p.setRenderHint(QPainter::Antialiasing, false);
  for (int k = 0; k < 4; ++k) {
    const int at = static_cast<int>(std::round((4 + 8 * k) * unit - line / 2));
    const int from = static_cast<int>(std::round(2 * unit)), to = size - from;
    p.fillRect(at, from, static_cast<int>(line), to - from, QColor(60, 40, 20));
    p.fillRect(from, at, to - from, static_cast<int>(line), QColor(60, 40, 20));
  }
  const int stone = static_cast<int>(std::round(14 * unit));
  p.drawImage(static_cast<int>(std::round(5 * unit)), static_cast<int>(std::round(5 * unit)),
              Stone(stone, true));
  p.drawImage(static_cast<int>(std::round(13 * unit)), static_cast<int>(std::round(13 * unit)),
              Stone(stone, false));
  p.end();
  return img;
}

// Writes the theme icons into DIR as icon_16.png .. icon_256.png, one for each size the desktop's
// icon theme keeps. Returns the program's exit status.
int WriteThemeIcons(const QString& dirPath) {
  const QDir dir(dirPath);
  if (!QDir().mkpath(dir.path())) return 1;
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    if (!ThemeIcon(size).save(dir.filePath(QString("icon_%1.png").arg(size)))) {
      std::fprintf(stderr, "olvar-pictures: cannot write the %d pixel icon\n", size);
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc == 3 && QString::fromLocal8Bit(argv[1]) == "--icons") return WriteThemeIcons(argv[2]);
  if (argc != 2) {
    std::fprintf(stderr, "usage: olvar-pictures DIR\n");
    return 2;
  }
  const QDir dir(QString::fromLocal8Bit(argv[1]));
  if (!QDir().mkpath(dir.path())) return 1;

  QStringList files;
  auto save = [&](const QImage& img, const QString& name) {
    if (!img.save(dir.filePath(name))) {
      std::fprintf(stderr, "olvar-pictures: cannot write %s\n", qPrintable(name));
      std::exit(1);
    }
    files << name;
  };
  if (!WriteBoard(dir.filePath("board.bmp"))) return 1;
  files << "board.bmp";
  save(Stone(21, true), "stone_black.png");
  save(Stone(21, false), "stone_white.png");
  save(Character(21, 21, QStringLiteral("有"), QColor(150, 20, 20), 19), "rule_with.png");
  save(Character(21, 21, QStringLiteral("无"), QColor(20, 20, 140), 19), "rule_without.png");
  // The board, stone, rule and tool pictures again at 2x, named with "@2x", for screens and board
  // sizes with more pixels (board@2x.png is a PNG).
  save(Board2x(), "board@2x.png");
  save(Stone(42, true), "stone_black@2x.png");
  save(Stone(42, false), "stone_white@2x.png");
  save(Character(42, 42, QStringLiteral("有"), QColor(150, 20, 20), 38), "rule_with@2x.png");
  save(Character(42, 42, QStringLiteral("无"), QColor(20, 20, 140), 38), "rule_without@2x.png");
  // The tool images: 0..16 the commands and options, 17..22 the six grades, 23 Master.
  constexpr int kToolImages = 24;
  for (int i = 0; i < kToolImages; ++i)
    save(ToolImage(i, 2), QString("tool_%1@2x.png").arg(i, 2, 10, QChar('0')));
  for (int i = 0; i < kToolImages; ++i)
    save(ToolImage(i), QString("tool_%1.png").arg(i, 2, 10, QChar('0')));
  save(Splash(), "splash.png");
  save(Icon(), "icon.png");

  QFile qrc(dir.filePath("pictures.qrc"));
  if (!qrc.open(QIODevice::WriteOnly | QIODevice::Text)) return 1;
  QTextStream out(&qrc);
  out << "<!DOCTYPE RCC>\n<RCC version=\"1.0\">\n<qresource prefix=\"/pictures\">\n";
  for (const QString& f : files) out << "  <file>" << f << "</file>\n";
  out << "</qresource>\n</RCC>\n";
  return 0;
}
