#include "platform/MessageBox.h"

#include "platform/Ansi.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QMargins>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpacerItem>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <vector>

namespace km391 {
namespace {
std::vector<MsgResult> buttonsOf(int style)
{
    switch (style & 0x0F) {
    case MsgOkCancel: return {MsgResult::Ok, MsgResult::Cancel};
    case MsgAbortRetryIgnore: return {MsgResult::Abort, MsgResult::Retry, MsgResult::Ignore};
    case MsgYesNoCancel: return {MsgResult::Yes, MsgResult::No, MsgResult::Cancel};
    case MsgYesNo: return {MsgResult::Yes, MsgResult::No};
    case MsgRetryCancel: return {MsgResult::Retry, MsgResult::Cancel};
    default: return {MsgResult::Ok};
    }
}

QMessageBox::StandardButton qtButton(MsgResult r)
{
    switch (r) {
    case MsgResult::Ok: return QMessageBox::Ok;
    case MsgResult::Cancel: return QMessageBox::Cancel;
    case MsgResult::Abort: return QMessageBox::Abort;
    case MsgResult::Retry: return QMessageBox::Retry;
    case MsgResult::Ignore: return QMessageBox::Ignore;
    case MsgResult::Yes: return QMessageBox::Yes;
    case MsgResult::No: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QMessageBox::Icon qtIcon(int style)
{
    switch (style & 0xF0) {
    case MsgCritical: return QMessageBox::Critical;
    case MsgQuestion: return QMessageBox::Question;
    case MsgExclamation: return QMessageBox::Warning;
    case MsgInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The widest a message box grows: about the screen's width less 480 pixels, the whole width of a screen up to 1024
// (as QMessageBox sizes itself).
int widestMessageBox(const QRect& screen)
{
    return screen.width() <= 1024 ? screen.width() : std::min(screen.width() - 480, 1000);
}

// The icon, the margins and the buttons take about this much beside a box's text.
constexpr int BesideTheText = 100;

// A message box that its title widens stays this much narrower than the widest a message box grows, so that the
// window manager's frame on both sides is on the screen too.
constexpr int RoomForTheFrame = 40;

// A message box grows with its text: as wide as its longest word allows, at most the widest above, and as
// tall as the wrapped text. A text that would make it wider or taller than the screen goes to the scrolling
// box below instead; every other box is a message box as it always was.
bool fitsAMessageBox(const QString& text, const QFont& font, const QRect& screen)
{
    // The title bar takes about this much above and below the text, with the buttons.
    constexpr int aboveAndBelow = 160;
    const int widest = widestMessageBox(screen) - BesideTheText;
    const QRect room(0, 0, std::max(widest, 1), std::max(screen.height(), 1));
    const QRect needed = QFontMetrics(font).boundingRect(room, Qt::TextWordWrap, text);
    return needed.width() <= widest && needed.height() + aboveAndBelow <= screen.height();
}

// What a box's title needs of the title bar, in the title bar's font. The title takes a quarter more than its width
// in that font: a window manager's own title font may be larger, and it pads the title.
constexpr int TitleMarginNumerator = 5;
constexpr int TitleMarginDenominator = 4;
// Beside the title, the bar holds the window's icon and its minimize, maximize and close buttons, each about as wide
// as the bar is tall: a line of its font and a third more.
constexpr int TitleBarItems = 4;
constexpr int TitleBarHeightNumerator = 4;
constexpr int TitleBarHeightDenominator = 3;

// A box is never so narrow that the window manager cuts its title ("Error number  13" under "KM391" would show
// "..."): it is at least as wide as its title needs in the title bar (above), the title taken bold in the title font
// the desktop names, or in the application's font where that is larger. So says the row of no height that this puts
// below everything else in the box's grid; a box its text makes wider is left as it is. It is never wider than
// widest, so that the box stays on the screen: a title too long for that is cut at its end, the one title cut, and
// the box is then as wide as widest. The title the box is to show.
QString keepTheTitleWhole(QGridLayout* grid, const QString& title, int widest)
{
    if (grid == nullptr || title.isEmpty())
        return title;
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    if (QApplication::font().pointSizeF() > font.pointSizeF())
        font = QApplication::font();
    font.setBold(true);
    const QFontMetrics metrics(font);
    const int items = TitleBarItems * metrics.lineSpacing() * TitleBarHeightNumerator / TitleBarHeightDenominator;
    const auto width = [&](const QString& shown) {
        return metrics.horizontalAdvance(shown) * TitleMarginNumerator / TitleMarginDenominator + items;
    };
    const bool whole = width(title) <= widest;
    const QString shown = whole ? title
                                : metrics.elidedText(title, Qt::ElideRight,
                                                     std::max(0, widest - items) * TitleMarginDenominator /
                                                         TitleMarginNumerator);
    // The grid's margins are part of the box's width.
    const QMargins margins = grid->contentsMargins();
    const int row = (whole ? width(title) : widest) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(std::max(row, 0), 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  std::max(grid->columnCount(), 1));
    return shown;
}

// The box for a text that no message box could show whole on the screen: the icon, the text in a
// read-only area that scrolls, its long lines wrapped (anywhere when a word is longer than a line),
// and the buttons. At most two thirds of the screen's width and height; the default button has the
// focus, so Enter presses it, and Escape gives the escape answer.
MsgResult showScrollingBox(const MsgBoxRequest& request, const QString& text, QWidget* parent, const QRect& screen)
{
    QDialog box(parent);
    box.setWindowTitle(FromAnsi(request.title));
    auto* grid = new QGridLayout(&box);
    QStyle::StandardPixmap standard = QStyle::SP_CustomBase;
    switch (qtIcon(request.style)) {
    case QMessageBox::Critical: standard = QStyle::SP_MessageBoxCritical; break;
    case QMessageBox::Question: standard = QStyle::SP_MessageBoxQuestion; break;
    case QMessageBox::Warning: standard = QStyle::SP_MessageBoxWarning; break;
    case QMessageBox::Information: standard = QStyle::SP_MessageBoxInformation; break;
    default: break;
    }
    if (standard != QStyle::SP_CustomBase) {
        const int size = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
        auto* picture = new QLabel(&box);
        picture->setPixmap(box.style()->standardIcon(standard, nullptr, &box).pixmap(size, size));
        grid->addWidget(picture, 0, 0, Qt::AlignTop);
    }
    auto* area = new QPlainTextEdit(&box);
    area->setReadOnly(true);
    area->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    area->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);  // every line wraps
    area->setPlainText(text);
    // As wide as the longest line and as tall as the text wrapped at that width, within the limits.
    int longest = 0;
    const QFontMetrics metrics(area->font());
    for (const QString& line : text.split(QChar('\n')))
        longest = std::max(longest, metrics.horizontalAdvance(line));
    const int margin = static_cast<int>(std::ceil(area->document()->documentMargin()));
    const int besideText = 2 * area->frameWidth() + 2 * margin + area->verticalScrollBar()->sizeHint().width();
    const int width = std::min(longest + besideText, screen.width() * 2 / 3);
    QTextDocument wrapped;
    wrapped.setDefaultFont(area->font());
    wrapped.setDocumentMargin(0);
    wrapped.setDefaultTextOption(QTextOption(Qt::AlignLeft | Qt::AlignTop));
    QTextOption option = wrapped.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    wrapped.setDefaultTextOption(option);
    wrapped.setPlainText(text);
    wrapped.setTextWidth(width - besideText);
    const int height = static_cast<int>(std::ceil(wrapped.size().height())) + 2 * area->frameWidth() + 2 * margin;
    area->setFixedSize(width, std::min(height, screen.height() * 2 / 3));
    grid->addWidget(area, 0, 1);

    auto* buttons = new QDialogButtonBox(&box);
    MsgResult answer = EscapeAnswer(request.style);
    QPushButton* focused = nullptr;
    for (const MsgResult r : buttonsOf(request.style)) {
        QPushButton* button = buttons->addButton(static_cast<QDialogButtonBox::StandardButton>(qtButton(r)));
        QObject::connect(button, &QPushButton::clicked, &box, [&box, &answer, r] {
            answer = r;
            box.accept();
        });
        if (r == DefaultAnswer(request.style)) {
            button->setDefault(true);
            focused = button;
        }
    }
    grid->addWidget(buttons, 1, 0, 1, 2);
    box.setWindowTitle(keepTheTitleWhole(grid, box.windowTitle(), screen.width() * 2 / 3));
    if (focused)
        focused->setFocus();
    box.exec();
    return answer;
}

std::shared_ptr<MessageBoxes>& installedBoxes()
{
    static std::shared_ptr<MessageBoxes> boxes;
    return boxes;
}
} // namespace

MsgResult EscapeAnswer(int style)
{
    const auto buttons = buttonsOf(style);
    for (const MsgResult r : buttons)
        if (r == MsgResult::Cancel)
            return r;
    if ((style & 0x0F) == MsgYesNo)
        return MsgResult::No;
    if ((style & 0x0F) == MsgAbortRetryIgnore)
        return MsgResult::Abort;
    return buttons.front();
}

MsgResult DefaultAnswer(int style)
{
    const auto buttons = buttonsOf(style);
    const auto index = static_cast<std::size_t>((style & 0xF00) >> 8);
    return index < buttons.size() ? buttons[index] : buttons.front();
}

QString MsgBoxRequest::shownText() const
{
    return shown.isEmpty() ? FromAnsi(text) : shown;
}

MsgResult QtMessageBoxes::show(const MsgBoxRequest& request)
{
    QString text = request.shownText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));

    QWidget* parent = QApplication::activeWindow();
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen && !fitsAMessageBox(text, QApplication::font("QMessageBox"), screen->availableGeometry()))
        return showScrollingBox(request, text, parent, screen->availableGeometry());

    QMessageBox box(parent);
    box.setWindowTitle(FromAnsi(request.title));
    box.setText(text);
    box.setTextFormat(Qt::PlainText);
    box.setIcon(qtIcon(request.style));
    const auto buttons = buttonsOf(request.style);
    QMessageBox::StandardButtons all;
    for (const MsgResult r : buttons)
        all |= qtButton(r);
    box.setStandardButtons(all);
    box.setDefaultButton(qtButton(DefaultAnswer(request.style)));
    box.setEscapeButton(qtButton(EscapeAnswer(request.style)));
    // Last: the box lays itself out anew as its icon, text and buttons are set. On a screen up to 1024 pixels wide a
    // message box may take the whole width; one that its title widens leaves room for the window manager's frame.
    const int widest = widestMessageBox(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
    box.setWindowTitle(
        keepTheTitleWhole(qobject_cast<QGridLayout*>(box.layout()), box.windowTitle(), widest - RoomForTheFrame));
    const int pressed = box.exec();
    for (const MsgResult r : buttons)
        if (pressed == qtButton(r))
            return r;
    return EscapeAnswer(request.style);
}

void SetMessageBoxes(std::shared_ptr<MessageBoxes> boxes)
{
    installedBoxes() = std::move(boxes);
}

namespace {
MsgResult ShowBox(MsgBoxRequest request)
{
    if (!installedBoxes())
        installedBoxes() = std::make_shared<QtMessageBoxes>();
    return installedBoxes()->show(request);
}
} // namespace

MsgResult MsgBox(const std::string& text, int style, const std::string& title)
{
    return ShowBox({text, title.empty() ? std::string(DefaultBoxTitle) : title, style});
}

MsgResult MsgBoxWithPaths(const QString& text, int style, const std::string& title)
{
    return ShowBox({ToAnsi(text), title.empty() ? std::string(DefaultBoxTitle) : title, style, text});
}

MsgResult MsgBoxUntitled(const std::string& text, int style)
{
    return ShowBox({text, std::string(), style});
}

} // namespace km391
