// The start-up benchmark's Linux peer: the least a Qt 6 program does to show a 1280 x 720
// window that paints one title, as the app's first screen does. Built by the measuring script
// only (bench/startup/measure_startup.py), never by the project's build.
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QRasterWindow>

namespace {

constexpr char kTitle[] = "Vorna Suite Remote Control";

class TitleWindow final : public QRasterWindow {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(QRect(QPoint(), size()), QColor(0xFB, 0xF8, 0xFF));
    QFont font = painter.font();
    font.setPixelSize(22);
    painter.setFont(font);
    painter.setPen(QColor(0x1B, 0x1B, 0x21));
    painter.drawText(QPoint(16, 40), QString::fromUtf8(kTitle));
  }
};

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  TitleWindow window;
  window.setTitle(QString::fromUtf8(kTitle));
  window.resize(1280, 720);
  window.show();
  return app.exec();
}
