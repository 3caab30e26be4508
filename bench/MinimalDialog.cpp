// The yardstick of the start-up benchmark: a Qt program that shows one empty dialog.

#include <QApplication>
#include <QDialog>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QDialog dialog;
    return dialog.exec();
}
