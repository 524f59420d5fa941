#include <QApplication>

#include "app/quilvane_app.hpp"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quilvane"));
    quilvane::QuilvaneApp app;
    app.Show();
    return QApplication::exec();
}
