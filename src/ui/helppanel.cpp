#include "ui/helppanel.h"

#include "aids/aids.h"
#include "keys/keys.h"
#include "ui/gamemenu.h"
#include "ui/gamestyle.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

QString HelpPanel::text()
{
    QStringList lines;
    for (const keys::HelpLine &line : keys::helpLines())
        lines << (line.keys.isEmpty() ? line.what : line.keys + QStringLiteral(": ") + line.what);
    return lines.join(QLatin1Char('\n'));
}

HelpPanel::HelpPanel(QWidget *host)
    : Overlay(host, i18n::Words("HelpPanel", QT_TRANSLATE_NOOP("HelpPanel", "도움말")))
{
    setObjectName(QStringLiteral("helpPanel"));
    auto *sheet = new QWidget;
    auto *grid = new QGridLayout(sheet);
    look::space(grid, { 2, 2, 8, 2 }, 12, 3);
    // Bold, in the panel's font whatever it is.
    QFont bold;
    bold.setBold(true);
    // The lines are made again in another language: their number stays, their words change.
    const auto fill = [grid, sheet, bold] {
        while (QLayoutItem *item = grid->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        const auto plainLabel = [sheet](const QString &text) {
            auto *label = new QLabel(text, sheet);
            label->setTextFormat(Qt::PlainText);
            return label;
        };
        int row = 0;
        for (const keys::HelpLine &line : keys::helpLines()) {
            QLabel *what = plainLabel(line.what);
            what->setWordWrap(true);
            if (line.keys.isEmpty()) {
                what->setFont(bold);
                grid->addWidget(what, row++, 0, 1, 2);
                continue;
            }
            // A long list of keys wraps between them rather than squeeze what they do.
            QLabel *keys = plainLabel(line.keys);
            keys->setWordWrap(true);
            grid->addWidget(keys, row, 0, Qt::AlignTop);
            grid->addWidget(what, row++, 1, Qt::AlignTop);
        }
    };

    auto *scroll = new QScrollArea(body());
    scroll->setObjectName(QStringLiteral("helpText"));
    scroll->setWidget(sheet);
    scroll->setWidgetResizable(true);
    // Framed by the room of the keyboard's mark: the keys scroll it.
    scroll->setFrameShape(QFrame::StyledPanel);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::StrongFocus);
    sheet->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // Wide enough for every row where the window has the room, the lines wrapped where it has not; as tall
    // as the window lets it be. The rows are as long as the language makes them: measured again in another,
    // once the change has given every label of the sheet its new words.
    const auto fit = [scroll, sheet, host] {
        const int room = host->width() - look::px(40);
        const int frame = 2 * scroll->frameWidth();
        scroll->setFixedWidth(
            std::min(room, sheet->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width() + frame));
        scroll->setMinimumHeight(std::min(sheet->sizeHint().height() + frame, look::px(140)));
    };
    i18n::follow(scroll, [scroll, fit, fill, this] {
        fill();
        scroll->setAccessibleName(title());
        scroll->setAccessibleDescription(text());
        QMetaObject::invokeMethod(scroll, fit, Qt::QueuedConnection);
    });
    // At another size too, once the sheet has its new font.
    aids::onChange(scroll, [scroll, fit] { QMetaObject::invokeMethod(scroll, fit, Qt::QueuedConnection); });
    fit();

    auto *column = new QVBoxLayout(body());
    look::space(column, { 0, 0, 0, 0 }, 8);
    column->addWidget(scroll, 1);
    QPushButton *done = makeEntry(QString(), body());
    i18n::follow(done, [done] { done->setText(QCoreApplication::translate("HelpPanel", "닫기")); });
    column->addWidget(done, 0, Qt::AlignHCenter);
    connect(done, &QPushButton::clicked, this, [this] { close(); });
}
