#include "app/messagebox.h"

#include "aids/aids.h"
#include "layouts/controls/appearance.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QMessageBox>
#include <cmath>

void showMessage(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::translate("messages", "모라벨"), text, QMessageBox::Ok,
                    parent);
    box.setTextFormat(Qt::PlainText);
    // The desktop's message box, in the game's face at the game's size; the style gives its margins and its button
    // at that size too.
    box.setFont(controls::fontFor({}));
    if (aids::highContrast()) {
        // Black on white, the button framed in black and the keyboard's mark deep blue, as in the panels.
        const auto px = [](double designed) { return QString::number(std::lround(designed * aids::scale())); };
        box.setStyleSheet(QStringLiteral("QMessageBox { background: white; } QLabel { color: black; }"
                                         "QPushButton { background: white; color: black; border: %1px solid black;"
                                         " padding: %2px %3px; }"
                                         "QPushButton:focus { border: %4px solid %5; padding: %6px %7px; }")
                              .arg(px(1), px(3), px(18), px(3), aids::kFocusOnWhite.name(), px(1), px(16)));
        // A button the sheet styles takes the application's font otherwise.
        for (QAbstractButton *button : box.buttons())
            button->setFont(box.font());
    }
    box.exec();
}
