#include "ui/helppanel.h"

#include "ui/gamemenu.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// A scroll area the keyboard can rest on: the arrows and the page keys move the text.
class HelpText : public QScrollArea
{
public:
    using QScrollArea::QScrollArea;

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        QScrollBar *bar = verticalScrollBar();
        switch (event->key()) {
        case Qt::Key_Up:
            bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
            return;
        case Qt::Key_Down:
            bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
            return;
        case Qt::Key_PageUp:
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            return;
        case Qt::Key_PageDown:
            bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
            return;
        default:
            QScrollArea::keyPressEvent(event);
        }
    }
};

} // namespace

const QList<HelpPanel::Row> &HelpPanel::rows()
{
    static const QList<Row> rows {
        { "", QT_TRANSLATE_NOOP("HelpPanel", "어디서나") },
        { "Escape", QT_TRANSLATE_NOOP("HelpPanel", "메뉴 열기와 닫기 (제목 화면과 이야기 화면)") },
        { "F1", QT_TRANSLATE_NOOP("HelpPanel", "도움말 (제목, 새로운게임, 이야기 화면)") },
        { "M", QT_TRANSLATE_NOOP("HelpPanel", "소리 끄기와 켜기 (글자를 치는 칸에서는 글자 M)") },
        { "Tab, Shift+Tab, Up, Down", QT_TRANSLATE_NOOP("HelpPanel", "메뉴와 환경설정의 항목 옮기기") },
        { "Enter, Space", QT_TRANSLATE_NOOP("HelpPanel", "메뉴의 항목 고르기") },
        { "", QT_TRANSLATE_NOOP("HelpPanel", "제목 화면") },
        { QT_TRANSLATE_NOOP("HelpPanel", "클릭, Enter, Space"), QT_TRANSLATE_NOOP("HelpPanel", "메뉴 고르기") },
        { "Tab, Shift+Tab", QT_TRANSLATE_NOOP("HelpPanel", "메뉴 사이 옮기기") },
        { QT_TRANSLATE_NOOP("HelpPanel", "끌기"),
          QT_TRANSLATE_NOOP("HelpPanel", "만든이 카드 옮기기 (어느 버튼으로나)") },
        { QT_TRANSLATE_NOOP("HelpPanel", "오른쪽 버튼 놓기, Escape"),
          QT_TRANSLATE_NOOP("HelpPanel", "만든이 카드 넣기") },
        { "", QT_TRANSLATE_NOOP("HelpPanel", "새로운게임") },
        { "Tab, Shift+Tab", QT_TRANSLATE_NOOP("HelpPanel", "ID 칸, 뒤로가기, 시작하기 사이 옮기기") },
        { "Enter", QT_TRANSLATE_NOOP("HelpPanel", "ID 칸에서 시작하기") },
        { "", QT_TRANSLATE_NOOP("HelpPanel", "이야기 화면") },
        { QT_TRANSLATE_NOOP("HelpPanel", "클릭, Enter, Space"), QT_TRANSLATE_NOOP("HelpPanel", "다음 대사") },
        { QT_TRANSLATE_NOOP("HelpPanel", "휠 위, PageUp, Up"), QT_TRANSLATE_NOOP("HelpPanel", "대사록 열기") },
        { QT_TRANSLATE_NOOP("HelpPanel", "휠, Up, Down, PageUp, PageDown"),
          QT_TRANSLATE_NOOP("HelpPanel", "대사록 넘기기") },
        { QT_TRANSLATE_NOOP("HelpPanel", "맨 아래에서 휠 아래, PageDown"),
          QT_TRANSLATE_NOOP("HelpPanel", "대사록 닫기 (Escape, 오른쪽 버튼도)") },
        { "Ctrl", QT_TRANSLATE_NOOP("HelpPanel", "누르고 있는 동안 건너뛰기 (본 대사만; 환경설정에서 바꿀 수 있음)") },
        { "A", QT_TRANSLATE_NOOP("HelpPanel", "자동진행 켜기와 끄기") },
        { QT_TRANSLATE_NOOP("HelpPanel", "끌기, 빨간 상자"),
          QT_TRANSLATE_NOOP("HelpPanel", "아이템 창 옮기기, 닫기 (인트로)") },
        { QT_TRANSLATE_NOOP("HelpPanel", "오른쪽 버튼, 메뉴 키, Shift+F10"),
          QT_TRANSLATE_NOOP("HelpPanel", "마법사용 창 열기 (시티)") },
        { "", QT_TRANSLATE_NOOP("HelpPanel", "마법사용") },
        { QT_TRANSLATE_NOOP("HelpPanel", "입력"), QT_TRANSLATE_NOOP("HelpPanel", "주문을 치면 마법이 걸립니다") },
    };
    return rows;
}

QString HelpPanel::shown(const char *text)
{
    return *text ? QCoreApplication::translate("HelpPanel", text) : QString();
}

QString HelpPanel::text()
{
    QStringList lines;
    for (const Row &row : rows()) {
        const QString what = shown(row.what);
        lines << (*row.keys ? shown(row.keys) + QStringLiteral(": ") + what : what);
    }
    return lines.join(QLatin1Char('\n'));
}

HelpPanel::HelpPanel(QWidget *host)
    : Overlay(host, i18n::Words("HelpPanel", QT_TRANSLATE_NOOP("HelpPanel", "도움말")))
{
    setObjectName(QStringLiteral("helpPanel"));
    auto *sheet = new QWidget;
    auto *grid = new QGridLayout(sheet);
    grid->setContentsMargins(0, 0, 6, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(3);
    QFont bold = font();
    bold.setBold(true);
    const auto plainLabel = [sheet](const char *text) {
        auto *label = new QLabel(sheet);
        label->setTextFormat(Qt::PlainText);
        i18n::follow(label, [label, text] { label->setText(shown(text)); });
        return label;
    };
    int line = 0;
    for (const Row &row : rows()) {
        QLabel *what = plainLabel(row.what);
        what->setWordWrap(true);
        if (!*row.keys) {
            what->setFont(bold);
            grid->addWidget(what, line++, 0, 1, 2);
            continue;
        }
        grid->addWidget(plainLabel(row.keys), line, 0, Qt::AlignTop);
        grid->addWidget(what, line++, 1, Qt::AlignTop);
    }

    auto *scroll = new HelpText(body());
    scroll->setObjectName(QStringLiteral("helpText"));
    scroll->setWidget(sheet);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFocusPolicy(Qt::StrongFocus);
    sheet->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    // Wide enough for every row where the window has the room, the lines wrapped where it has not; as tall
    // as the window lets it be. The rows are as long as the language makes them: measured again in another,
    // once the change has given every label of the sheet its new words.
    const auto fit = [scroll, sheet, host] {
        const int room = host->width() - 40;
        scroll->setFixedWidth(
            std::min(room, sheet->sizeHint().width() + scroll->verticalScrollBar()->sizeHint().width()));
        scroll->setMinimumHeight(std::min(sheet->sizeHint().height(), 140));
    };
    fit();
    i18n::follow(scroll, [scroll, fit, this] {
        scroll->setAccessibleName(title());
        scroll->setAccessibleDescription(text());
        QMetaObject::invokeMethod(scroll, fit, Qt::QueuedConnection);
    });

    auto *column = new QVBoxLayout(body());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(scroll, 1);
    QPushButton *done = makeEntry(QString(), body());
    i18n::follow(done, [done] { done->setText(QCoreApplication::translate("HelpPanel", "닫기")); });
    column->addWidget(done, 0, Qt::AlignHCenter);
    connect(done, &QPushButton::clicked, this, [this] { close(); });
}
