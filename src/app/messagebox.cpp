#include "app/messagebox.h"

#include "aids/aids.h"

#include <QCoreApplication>
#include <QMessageBox>

void showMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::translate("messages", "모라벨"), text, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    if (aids::highContrast()) {
        // Black on white, the button framed in black and the keyboard's mark deep blue, as in the panels.
        box.setStyleSheet(QStringLiteral("QMessageBox { background: white; } QLabel { color: black; }"
                                         "QPushButton { background: white; color: black; border: 1px solid black;"
                                         " padding: 3px 18px; }"
                                         "QPushButton:focus { border: 3px solid %1; padding: 1px 16px; }")
                              .arg(aids::kFocusOnWhite.name()));
    }
    box.exec();
}
