// What any Qt program pays before its first window; the yardstick for our own start.

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    const QApplication application(argc, argv);
    QWidget window;
    window.resize(920, 580);
    window.show();
    return QApplication::exec();
}
