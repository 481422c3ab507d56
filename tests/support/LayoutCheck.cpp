/*
 * Walks the widget tree of a window and collects, as readable messages, captions that are cut,
 * controls that lie over each other and contents larger than the room they have. The measuring
 * helpers ask the widget's own style and font where text, indicators and frames end up, and the
 * checker compares those rectangles with the sizes the widgets have. The checker looks at each
 * visible widget by itself first and then at the children of each parent in pairs. The test entry
 * point shows the window, brings each tab page to the front in turn, turns new messages into test
 * failures and saves a picture of each state. Pages behind the current tab count as hidden, so the
 * checks reach them through this stepping.
 */
#include "support/LayoutCheck.h"

#include "platform/ApplicationLook.h"
#include "widgets/FlexGrid.h"
#include "support/TestSupport.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOption>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace km391::test {
namespace {

// A text as a button, group box or tab shows it: "&" marks the mnemonic, "&&" is one "&".
QString WithoutMnemonic(const QString& text)
{
    // An "&" is dropped and the character after it kept, so "Save && &Exit" becomes "Save & Exit".
    // An "&" at the very end has nothing to mark and stays.
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        shown += text[i];
    }
    return shown;
}

// The width of the widest line, as text with line breaks is drawn in several lines. Empty text
// splits into one empty line and gives 0.
int TextWidth(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The number of lines is one more than the number of line breaks, so even empty text counts as one
// line high. "A\nB" with a 15 px font gives 30.
int TextHeight(const QFontMetrics& metrics, const QString& text)
{
    return metrics.height() * static_cast<int>(text.count(QLatin1Char('\n')) + 1);
}

// Names a widget in a message by class, object name and text, leaving out what is empty, as in:
// QPushButton cmdOk "OK".
QString Describe(const QWidget* widget, const QString& text = {})
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += QLatin1Char(' ') + widget->objectName();
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text);
    return name;
}

QString SizeText(int need, int has)
{
    return QStringLiteral("needs %1 px, has %2").arg(need).arg(has);
}

// True for a label that shows text. A label with a picture or with nothing in it has no caption
// that could be cut.
bool IsCaptionLabel(const QWidget* widget)
{
    const auto* label = qobject_cast<const QLabel*>(widget);
    return label && !label->text().isEmpty() && label->pixmap().isNull();
}

// Controls a caption must not overlap.
bool IsControl(const QWidget* widget)
{
    // QAbstractButton takes in push buttons, option buttons and check boxes alike. Group boxes are
    // left out here, which is why check() names them separately for the clipping test.
    return IsCaptionLabel(widget) || qobject_cast<const QAbstractButton*>(widget) ||
           qobject_cast<const QComboBox*>(widget) || qobject_cast<const QLineEdit*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget) || qobject_cast<const QAbstractItemView*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const FlexGrid*>(widget);
}

// Widgets whose children are scrolled content: what lies inside them is judged by the scroll check.
bool IsScrolledContent(const QWidget* widget)
{
    // True just for a direct child of the viewport. checkClipping climbs parent by parent, so a
    // widget deeper in the content still arrives at that child and stops there.
    const QWidget* parent = widget->parentWidget();
    const auto* area = parent ? qobject_cast<const QAbstractScrollArea*>(parent->parentWidget()) : nullptr;
    return area && area->viewport() == parent;
}

// A group box's frame and title as the style draws them, in the box's coordinates.
struct GroupBoxParts {
    QRect frame;
    QRect title;  // empty without a title
};

// The style option a group box is drawn with: its frame, its title and, where it has one, its check box.
QStyleOptionGroupBox GroupBoxOption(const QGroupBox* box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    // The style moves the title aside for a check box, so leaving this flag out would place the
    // title rectangle too far to the side.
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    return option;
}

// The title starts where the style puts its label, but its width is measured from the text, since
// the label rectangle need not end where the text does. Without a title the rectangle stays empty,
// which callers test with isEmpty().
GroupBoxParts GroupBoxGeometry(const QGroupBox* box)
{
    const QStyleOptionGroupBox option = GroupBoxOption(box);
    QStyle* style = box->style();
    GroupBoxParts parts;
    parts.frame = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, box);
    if (!box->title().isEmpty()) {
        const QRect label = style->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        parts.title = QRect(label.topLeft(), QSize(TextWidth(box->fontMetrics(), WithoutMnemonic(box->title())),
                                                   label.height()));
    }
    return parts;
}

// Where the style draws the top border line of a group box: the first painted row beside the title
// (the style may draw it below the title rather than through it).
int BorderTop(QGroupBox* box, const GroupBoxParts& parts)
{
    // The image starts fully transparent, so a pixel with alpha above 0 has been painted by the
    // style.
    QImage image(box->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Empty render flags leave out the children and the window background. Either would put paint
    // in the sampled column that is not the border.
    box->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());  // the frame alone
    // The sample column lies 8 px in from the right edge, clear of the corner. If the title
    // reaches that far, the scan would find letters instead of the line, so the frame's top is
    // used.
    int x = box->width() - 8;
    if (!parts.title.isEmpty() && x <= parts.title.right())
        return parts.frame.top();
    // A box narrower than 8 px would otherwise give a negative column.
    x = std::max(x, 0);
    for (int y = 0; y < image.height(); ++y)
        if (qAlpha(image.pixel(x, y)) != 0)
            return y;
    // Nothing was painted in that column, so the frame rectangle is the best answer left.
    return parts.frame.top();
}

// The part of an option button or check box that shows: its indicator and its text.
QRect OptionShownRect(const QAbstractButton* button)
{
    // The result is often smaller than the widget: a check box 200 px wide with a short text
    // leaves its right part free, and a neighbour may lie there without being reported.
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    const bool isCheck = qobject_cast<const QCheckBox*>(button) != nullptr;
    QStyle* style = button->style();
    const QRect indicator = style->subElementRect(
        isCheck ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator, &option, button);
    if (button->text().isEmpty())
        return indicator;
    const QRect contents = style->subElementRect(
        isCheck ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
    const int textWidth = TextWidth(button->fontMetrics(), WithoutMnemonic(button->text()));
    const int textHeight = TextHeight(button->fontMetrics(), WithoutMnemonic(button->text()));
    // The text is limited to the contents rectangle, as more than that does not show. alignedRect
    // turns "left" into "right" for right-to-left layouts.
    const QRect text = QStyle::alignedRect(button->layoutDirection(), Qt::AlignLeft | Qt::AlignVCenter,
                                           QSize(std::min(textWidth, contents.width()), std::min(textHeight, contents.height())),
                                           contents);
    return indicator.united(text);
}

// What of a widget takes room beside its siblings, in its parent's coordinates; empty for what
// does not (containers, hidden parts of compound widgets).
QRect OccupiedRect(QWidget* widget)
{
    // A label takes the room of its text or picture, not of its whole rectangle. A left-aligned
    // label 200 px wide whose size hint is 60 px occupies its first 60 px.
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        if (label->text().isEmpty() && label->pixmap().isNull())
            return {};
        // A wrapped label counts with its full size, because its size hint is not made for the
        // width it was given.
        const QSize need = label->wordWrap() ? label->size() : label->sizeHint().boundedTo(label->size());
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(), need, label->contentsRect())
            .translated(label->pos());
    }
    // Both classes derive from QAbstractButton, which makes the static cast valid. The shown part
    // is in the button's own coordinates and has to be moved into the parent's.
    if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
        return OptionShownRect(static_cast<QAbstractButton*>(widget)).translated(widget->pos());
    // Plain containers lay out what they hold; only what they hold can overlap.
    if (QByteArray(widget->metaObject()->className()) == "QWidget" ||
        QByteArray(widget->metaObject()->className()) == "QFrame" ||
        QByteArray(widget->metaObject()->className()) == "QStackedWidget")
        return {};
    // The class names above are compared exactly, so a subclass with its own meta-object, such as
    // a group box, counts with its full geometry.
    return widget->geometry();
}

// Does one pass over one window. The problem list is not emptied between runs, so a new object is
// made for each pass.
class Checker {
public:
    // Both arguments are kept without a copy, so the window and the list of designed overlaps must
    // outlive the checker.
    Checker(QWidget* window, const DesignedOverlaps& designed) : m_window(window), m_designed(designed) {}

    QStringList run()
    {
        // findChildren goes down through all levels but leaves out the window itself. That is why
        // the window's own children get a separate checkSiblings call below.
        const QList<QWidget*> widgets = m_window->findChildren<QWidget*>();
        // isVisibleTo asks whether a widget would show if the window did, so widgets on a hidden
        // tab page are passed over.
        for (QWidget* widget : widgets)
            if (widget->isVisibleTo(m_window) && !insideItemView(widget))
                check(widget);
        checkSiblings(m_window);
        for (QWidget* widget : widgets)
            if (widget->isVisibleTo(m_window) && !insideItemView(widget) && !widget->isWindow())
                checkSiblings(widget);
        return m_problems;
    }

private:
    // A label's message reads, for example: QLabel lblName "Name": text cut, width needs 80 px,
    // has 60. expectLayoutWhole recognises repeated problems by comparing this text, so it must
    // come out the same for the same state.
    void problem(const QWidget* widget, const QString& text, const QString& what)
    {
        m_problems << Describe(widget, text) + QStringLiteral(": ") + what;
    }

    // The editors and viewports of item views are the views' own business.
    bool insideItemView(const QWidget* widget) const
    {
        // The search begins at the parent, so an item view is itself still checked, while its
        // headers and cell editors are not. It ends at the window, whose own surroundings do not
        // matter.
        for (const QWidget* p = widget->parentWidget(); p && p != m_window; p = p->parentWidget())
            if (qobject_cast<const QAbstractItemView*>(p))
                return true;
        return false;
    }

    // Two stages: the first matching branch runs the test for the widget's type and may return
    // where its caption lies, then the scrolling, layout, clipping and overlap tests follow
    // whatever the type was. A new branch must return its rectangle in the widget's own
    // coordinates, as both later tests move it from there.
    void check(QWidget* widget)
    {
        std::optional<QRect> textRect;  // where the widget's caption lies, in its own coordinates
        if (auto* label = qobject_cast<QLabel*>(widget); label && IsCaptionLabel(widget))
            textRect = checkLabel(label);
        else if (auto* button = qobject_cast<QPushButton*>(widget))
            textRect = checkPushButton(button);
        else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget))
            textRect = checkOption(static_cast<QAbstractButton*>(widget));
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            checkDropDown(list);
        else if (auto* box = qobject_cast<QGroupBox*>(widget))
            textRect = checkGroupBoxTitle(box);
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            checkTabBar(tabs);
        else if (auto* grid = qobject_cast<QTableView*>(widget))
            checkGrid(grid);
        else if (auto* flex = qobject_cast<FlexGrid*>(widget))
            checkFlexGrid(flex);

        if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
            checkScrolling(area);
        if (QLayout* layout = widget->layout()) {
            // totalMinimumSize includes the widget's margins and a menu bar held by the layout, so
            // it can be compared with the widget's full size.
            const QSize need = layout->totalMinimumSize();
            if (need.width() > widget->width() || need.height() > widget->height())
                problem(widget, {}, QStringLiteral("its layout needs %1x%2 px, has %3x%4")
                                        .arg(need.width()).arg(need.height()).arg(widget->width()).arg(widget->height()));
        }

        // A control without a caption rectangle is judged by its whole area. This covers group
        // boxes too, since their title check returns nothing.
        if (IsControl(widget) || qobject_cast<QGroupBox*>(widget))
            checkClipping(widget, textRect.value_or(widget->rect()));
        // Drop-down lists, grids and other widgets without a caption rectangle start no overlap
        // test here, but they can still be the neighbour a caption runs into.
        if (textRect)
            checkOverlap(widget, *textRect);
    }

    // Compares the room the text needs with the room it has and returns where the text lies,
    // limited to the label's size.
    QRect checkLabel(QLabel* label)
    {
        const QRect room = label->contentsRect();
        QSize need = label->sizeHint();
        if (label->wordWrap()) {
            // For wrapped text the least width is what cannot be broken further, and the height is
            // what the text takes at the label's present width.
            need = QSize(label->minimumSizeHint().width(), label->heightForWidth(label->width()));
        } else {
            // The label's margins and frame are in its size hint and not in the contents rectangle.
            need -= QSize(label->width() - room.width(), label->height() - room.height());
            // The height comes from the number of lines and the font, so spacing that the size
            // hint may add does not count as cut text.
            need.setHeight(TextHeight(label->fontMetrics(), label->text()));
        }
        // A label 100 px wide with a contents rectangle of 98 px and a hint of 104 px needs 104 -
        // 2 = 102 px and is reported with "needs 102 px, has 98".
        if (need.width() > room.width())
            problem(label, label->text(), QStringLiteral("text cut, width ") + SizeText(need.width(), room.width()));
        // The height is compared with the whole label, not with the contents rectangle, so text
        // that merely reaches into the margin passes.
        if (need.height() > label->height())
            problem(label, label->text(), QStringLiteral("text cut, height ") + SizeText(need.height(), label->height()));
        // The subtraction above can take a small hint below zero; expandedTo keeps the size from
        // turning negative.
        return QStyle::alignedRect(label->layoutDirection(), label->alignment(),
                                   need.boundedTo(label->size()).expandedTo(QSize(0, 0)), room);
    }

    // Describes the button to the style as it is now. The default and flat flags are included
    // because a style may reserve a different margin for such buttons, which changes the room left
    // for text.
    static QStyleOptionButton ButtonOption(const QAbstractButton* button)
    {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        if (const auto* push = qobject_cast<const QPushButton*>(button)) {
            if (push->autoDefault())
                option.features |= QStyleOptionButton::AutoDefaultButton;
            if (push->isDefault())
                option.features |= QStyleOptionButton::DefaultButton;
            if (push->isFlat())
                option.features |= QStyleOptionButton::Flat;
        }
        return option;
    }

    // The width must fit the contents rectangle given by the style, while the height may use the
    // whole button. A text of 50 px beside a 16 px icon needs 50 + 16 + 4 = 70 px.
    void checkButtonText(QAbstractButton* button, const QRect& room, int iconWidth)
    {
        const QString shown = WithoutMnemonic(button->text());
        const QFontMetrics metrics = button->fontMetrics();
        const int need = TextWidth(metrics, shown) + iconWidth;
        if (need > room.width())
            problem(button, shown, QStringLiteral("text cut, width ") + SizeText(need, room.width()));
        if (TextHeight(metrics, shown) > button->height())
            problem(button, shown,
                    QStringLiteral("text cut, height ") + SizeText(TextHeight(metrics, shown), button->height()));
    }

    // Returns the full button in both cases, because a push button covers its whole rectangle
    // however short its text is.
    QRect checkPushButton(QPushButton* button)
    {
        if (button->text().isEmpty())
            return button->rect();
        const QStyleOptionButton option = ButtonOption(button);
        const QRect room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        checkButtonText(button, room, button->icon().isNull() ? 0 : button->iconSize().width() + 4);
        return button->rect();
    }

    // The style's contents rectangle begins after the indicator, so it is the room for the text
    // alone.
    QRect checkOption(QAbstractButton* button)
    {
        const QStyleOptionButton option = ButtonOption(button);
        const bool isCheck = qobject_cast<QCheckBox*>(button) != nullptr;
        const QRect room = button->style()->subElementRect(
            isCheck ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option, button);
        if (button->text().isEmpty())
            return button->rect();
        checkButtonText(button, room, button->icon().isNull() ? 0 : button->iconSize().width() + 4);
        const QString shown = WithoutMnemonic(button->text());
        // Runs from the left edge over the indicator to the end of the text: contents starting at
        // 20 px and a text of 60 px give a width of 80. The text is not limited to the button
        // here, so one that is too long can also show up as clipped or overlapping.
        return QRect(button->rect().left(), room.top(), room.left() + TextWidth(button->fontMetrics(), shown),
                     room.height());
    }

    // Measures each entry, not just the current one, since the user may choose another at run
    // time.
    void checkDropDown(QComboBox* list)
    {
        QStyleOptionComboBox option;
        option.initFrom(list);
        option.editable = list->isEditable();
        option.frame = list->hasFrame();
        option.subControls = QStyle::SC_All;
        option.currentText = list->currentText();
        option.iconSize = list->iconSize();
        const QRect field = list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
        const QFontMetrics metrics = list->fontMetrics();
        // The style draws the entry one pixel in from each side of the field.
        for (int i = 0; i < list->count(); ++i) {
            const QString entry = list->itemText(i);
            // Two pixels are added for the inset on both sides, and an icon adds its width and a 4
            // px gap: a 90 px entry with a 16 px icon needs 112 px.
            const int need = metrics.horizontalAdvance(entry) + 2 +
                             (list->itemIcon(i).isNull() ? 0 : list->iconSize().width() + 4);
            if (need > field.width())
                problem(list, entry, QStringLiteral("list entry cut, width ") + SizeText(need, field.width()));
        }
        // A list with no more than DropDownVisibleItems entries has to open showing all of them; a
        // longer one may scroll.
        if (list->count() <= DropDownVisibleItems && list->maxVisibleItems() < list->count())
            problem(list, {}, QStringLiteral("opens with %1 of its %2 entries").arg(list->maxVisibleItems()).arg(list->count()));
    }

    // Tests that the title, at its measured width, lies within the box. A title wider than the box
    // is found even if the style's label rectangle ends earlier.
    std::optional<QRect> checkGroupBoxTitle(QGroupBox* box)
    {
        if (box->title().isEmpty())
            return std::nullopt;
        const QStyleOptionGroupBox option = GroupBoxOption(box);
        const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
        const QString shown = WithoutMnemonic(box->title());
        const QRect text(label.topLeft(), QSize(TextWidth(box->fontMetrics(), shown), label.height()));
        if (!box->rect().contains(text))
            problem(box, shown, QStringLiteral("title cut by its own frame"));
        return std::nullopt;  // the title lies on the frame: clipping is checked above, overlap not
    }

    void checkTabBar(QTabBar* tabs)
    {
        const bool horizontal = tabs->shape() == QTabBar::RoundedNorth || tabs->shape() == QTabBar::RoundedSouth ||
                                tabs->shape() == QTabBar::TriangularNorth || tabs->shape() == QTabBar::TriangularSouth;
        // The size hint is the length at which the tabs fit. Bars above or below the pages are
        // compared by width, those at the sides by height.
        const int need = horizontal ? tabs->sizeHint().width() : tabs->sizeHint().height();
        const int has = horizontal ? tabs->width() : tabs->height();
        if (need > has)
            problem(tabs, {}, QStringLiteral("tabs cut, ") + SizeText(need, has));
    }

    static QFont ItemFont(const QModelIndex& index, const QFont& fallback)
    {
        const QVariant font = index.data(Qt::FontRole);
        return font.isValid() ? font.value<QFont>() : fallback;
    }

    // Checks the headings first and then the cells. A grid without a model has neither and is left
    // alone.
    void checkGrid(QTableView* grid)
    {
        const QAbstractItemModel* model = grid->model();
        if (!model)
            return;
        QStyle* style = grid->style();
        // Headings.
        for (QHeaderView* header : {grid->horizontalHeader(), grid->verticalHeader()}) {
            if (!header->isVisible())
                continue;
            // The style keeps this margin on both sides of a heading, hence twice the value.
            const int margin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int section = 0; section < header->count(); ++section) {
                // Hidden and zero-width sections show no text, so nothing in them can be cut.
                if (header->isSectionHidden(section) || header->sectionSize(section) == 0)
                    continue;
                const QString text = model->headerData(section, header->orientation()).toString();
                const QVariant fontValue = model->headerData(section, header->orientation(), Qt::FontRole);
                const QFontMetrics metrics(fontValue.isValid() ? fontValue.value<QFont>() : header->font());
                // A section's size is a column's width in the horizontal header and a row's height
                // in the vertical one, so the text is measured in the matching direction.
                const int need = header->orientation() == Qt::Horizontal ? TextWidth(metrics, text) + margin
                                                                         : TextHeight(metrics, text);
                if (need > header->sectionSize(section))
                    problem(grid, text, QStringLiteral("heading cut, ") + SizeText(need, header->sectionSize(section)));
            }
        }
        // Cells: those in view; all of them when the grid cannot scroll.
        const bool fixed = grid->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff &&
                           grid->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
        const QRect view = grid->viewport()->rect();
        // Item text is drawn this far in from the left and right of its cell. With a style value
        // of 2 the margin is 3, and a cell 80 px wide has 74 px for its text.
        const int textMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        for (int row = 0; row < model->rowCount(); ++row) {
            if (grid->isRowHidden(row) || grid->rowHeight(row) == 0)
                continue;
            for (int column = 0; column < model->columnCount(); ++column) {
                if (grid->isColumnHidden(column) || grid->columnWidth(column) == 0)
                    continue;
                const QModelIndex index = model->index(row, column);
                // visualRect answers in viewport coordinates, the same as view, so the two can be
                // compared directly. In a grid that can scroll, cells out of view are skipped.
                const QRect cell = grid->visualRect(index);
                if (!fixed && !cell.intersects(view))
                    continue;
                const QString text = index.data(Qt::DisplayRole).toString();
                if (fixed && !view.contains(cell)) {
                    // With both scroll bars switched off the user cannot scroll to this cell by
                    // them, so its position is the problem. Going on to the next cell avoids a
                    // second message about its text.
                    problem(grid, text, QStringLiteral("cell (%1,%2) lies outside the grid").arg(row).arg(column));
                    continue;
                }
                // An icon or a check mark takes room that the calculation below does not know of,
                // so such cells are not measured.
                if (text.isEmpty() || index.data(Qt::DecorationRole).isValid() || index.data(Qt::CheckStateRole).isValid())
                    continue;
                const QFontMetrics metrics(ItemFont(index, grid->font()));
                const int room = cell.width() - 2 * textMargin;
                QSize need(TextWidth(metrics, text), TextHeight(metrics, text));
                // The height of 100000 stands for no limit, so the result shows how tall the
                // wrapped text becomes. A text of 120 px in a room of 74 px may take two lines of
                // 15 px; that is 30 px and is reported in a row 24 px high. A single word wider
                // than the room still exceeds the width.
                if (grid->wordWrap() && need.width() > room)
                    need = metrics.boundingRect(QRect(0, 0, room, 100000), Qt::TextWordWrap, text).size();
                if (need.width() > room || need.height() > cell.height())
                    problem(grid, text, QStringLiteral("cell (%1,%2) cut, needs %3x%4 px, has %5x%6")
                                            .arg(row).arg(column).arg(need.width()).arg(need.height())
                                            .arg(room).arg(cell.height()));
            }
        }
    }

    // A FlexGrid: every cell's text whole, and without scroll bars room for all its rows and columns.
    void checkFlexGrid(FlexGrid* grid)
    {
        // The grid itself names the row and column of its cut cells; the text is fetched for the
        // message.
        for (const auto& [row, col] : grid->cutCells())
            problem(grid, grid->textMatrix(row, col), QStringLiteral("cell (%1,%2) cut").arg(row).arg(col));
        const QSize view = grid->viewport()->size();
        if (!grid->verticalScrollBar()->isVisible() && grid->rowsHeight() > view.height())
            problem(grid, {}, QStringLiteral("rows need %1 px, has %2").arg(grid->rowsHeight()).arg(view.height()));
        if (!grid->horizontalScrollBar()->isVisible() && grid->columnsWidth() > view.width())
            problem(grid, {}, QStringLiteral("columns need %1 px, has %2").arg(grid->columnsWidth()).arg(view.width()));
    }

    void checkScrolling(QAbstractScrollArea* area)
    {
        // Text boxes and grids scroll their own content; the main window's work area scrolls with
        // the size the user gives the main window.
        if (!qobject_cast<QScrollArea*>(area) || qobject_cast<QMdiArea*>(area))
            return;
        // A form is meant to fit as it stands, so a visible scroll bar is reported on its own,
        // before the sizes are compared.
        if (area->horizontalScrollBar()->isVisible() || area->verticalScrollBar()->isVisible())
            problem(area, {}, QStringLiteral("shows a scroll bar"));
        auto* scroll = static_cast<QScrollArea*>(area);
        if (QWidget* content = scroll->widget()) {
            // The content needs the larger of the minimum it computes and the minimum set on it,
            // taken for width and height separately. A scroll area without a content widget has
            // nothing to compare.
            const QSize need = content->minimumSizeHint().expandedTo(content->minimumSize());
            const QSize has = scroll->viewport()->size();
            if (need.width() > has.width() || need.height() > has.height())
                problem(area, {}, QStringLiteral("content needs %1x%2 px, has %3x%4")
                                      .arg(need.width()).arg(need.height()).arg(has.width()).arg(has.height()));
        }
    }

    // The caption (or the control) must lie inside every frame around it up to the window.
    void checkClipping(QWidget* widget, QRect rect)
    {
        // child stays one level below parent, and rect is moved into the parent's coordinates at
        // each step. A caption from 0 to 49 in a widget at x = 60 becomes 60 to 109 and is cut in
        // a parent 100 px wide.
        QWidget* child = widget;
        for (QWidget* parent = widget->parentWidget(); parent; child = parent, parent = parent->parentWidget()) {
            if (IsScrolledContent(child))
                return;
            rect.translate(child->pos());
            if (!parent->rect().contains(rect)) {
                problem(widget, {}, QStringLiteral("cut by the edge of %1 (at %2,%3 %4x%5 in a %6x%7 frame)")
                                        .arg(Describe(parent)).arg(rect.x()).arg(rect.y()).arg(rect.width())
                                        .arg(rect.height()).arg(parent->width()).arg(parent->height()));
                // The first frame that cuts the widget ends the climb, as the outer ones would
                // repeat the same fault.
                return;
            }
            // What lies around the tested window does not count, even if the window has a parent.
            if (parent == m_window)
                return;
        }
    }

    // A caption must not run into a neighbouring control.
    void checkOverlap(QWidget* widget, const QRect& textRect)
    {
        QWidget* parent = widget->parentWidget();
        if (!parent)
            return;
        // Moved into the parent's coordinates, where the positions of the siblings are given as
        // well.
        const QRect mine = textRect.translated(widget->pos());
        for (QObject* object : parent->children()) {
            auto* other = qobject_cast<QWidget*>(object);
            if (!other || other == widget || !other->isVisibleTo(m_window) || !IsControl(other))
                continue;
            // A neighbour counts with its whole geometry, except that a label is reduced to the
            // area of its text below, so the empty part of a wide label does not count as run
            // into.
            QRect theirs = other->geometry();
            if (auto* label = qobject_cast<QLabel*>(other)) {
                const QSize need = label->wordWrap() ? label->size() : label->sizeHint().boundedTo(label->size());
                theirs = QStyle::alignedRect(label->layoutDirection(), label->alignment(), need, label->contentsRect())
                             .translated(label->pos());
            }
            // Each pair once.
            if (mine.intersects(theirs) && (!IsCaptionLabel(other) || widget < other))
                problem(widget, {}, QStringLiteral("its caption overlaps %1").arg(Describe(other)));
        }
    }

    // True when the caller has listed this pair as an intended overlap, in either order. Widgets
    // are matched by object name, so renaming one makes its overlap a reported problem again.
    bool designed(const QWidget* a, const QWidget* b) const
    {
        for (const auto& [first, second] : m_designed)
            if ((a->objectName() == first && b->objectName() == second) ||
                (a->objectName() == second && b->objectName() == first))
                return true;
        return false;
    }

    // No two controls side by side lie over each other (a frame and a control that is not its own
    // included), and an option or check box inside a frame keeps clear of its border and title.
    void checkSiblings(QWidget* parent)
    {
        // The children of these widgets are internal parts, pages or document windows, which lie
        // over each other by design.
        if (qobject_cast<QAbstractItemView*>(parent) || qobject_cast<QMdiArea*>(parent) ||
            qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent) ||
            qobject_cast<QTabWidget*>(parent) || qobject_cast<QAbstractScrollArea*>(parent))
            return;
        // A scroll area's viewport holds scrolled content or the work area's windows.
        if (const QWidget* grand = parent->parentWidget();
            grand && (qobject_cast<const QAbstractScrollArea*>(grand) || qobject_cast<const QAbstractItemView*>(grand)))
            return;
        // The visible children that take up room, each with its rectangle in the parent's
        // coordinates. Both the pair test and the group box test below read from it.
        std::vector<std::pair<QWidget*, QRect>> placed;
        for (QObject* object : parent->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            // A child that is a window of its own floats freely above the parent and takes no room
            // in it.
            if (!child || child->isWindow() || !child->isVisibleTo(m_window))
                continue;
            const QRect rect = OccupiedRect(child);
            if (!rect.isEmpty())
                placed.emplace_back(child, rect);
        }
        // Starting j after i compares each pair once and no widget with itself: three children
        // give the pairs 0-1, 0-2 and 1-2.
        for (std::size_t i = 0; i < placed.size(); ++i)
            for (std::size_t j = i + 1; j < placed.size(); ++j) {
                // Rectangles that merely touch do not intersect: one at x = 0 with width 10 ends
                // at pixel 9, and its neighbour may begin at 10.
                const auto& [a, ra] = placed[i];
                const auto& [b, rb] = placed[j];
                if (ra.intersects(rb) && !designed(a, b))
                    problem(a, {}, QStringLiteral("lies over %1 (at %2,%3 %4x%5 and %6,%7 %8x%9)")
                                       .arg(Describe(b)).arg(ra.x()).arg(ra.y()).arg(ra.width()).arg(ra.height())
                                       .arg(rb.x()).arg(rb.y()).arg(rb.width()).arg(rb.height()));
            }
        if (auto* box = qobject_cast<QGroupBox*>(parent)) {
            const GroupBoxParts parts = GroupBoxGeometry(box);
            // Inside the border line, which the style draws on the frame rectangle's edge.
            QRect inside = parts.frame.adjusted(1, 1, -1, -1);
            // If the frame rectangle starts at 0 but the style draws the line at y = 8, the free
            // area starts at 9 rather than 1. Without this, an option lying on the drawn line
            // would pass.
            inside.setTop(std::max(inside.top(), BorderTop(box, parts) + 1));
            for (const auto& [child, rect] : placed) {
                if (!qobject_cast<QCheckBox*>(child) && !qobject_cast<QRadioButton*>(child))
                    continue;
                // The title is tested before the border, and the else below keeps an option that
                // touches both from being reported twice.
                if (!parts.title.isEmpty() && rect.intersects(parts.title))
                    problem(child, WithoutMnemonic(static_cast<QAbstractButton*>(child)->text()),
                            QStringLiteral("lies over the title of %1").arg(Describe(box)));
                else if (!inside.contains(rect))
                    problem(child, WithoutMnemonic(static_cast<QAbstractButton*>(child)->text()),
                            QStringLiteral("crosses the border of %1 (at %2,%3 %4x%5, inside the border %6,%7 %8x%9)")
                                .arg(Describe(box)).arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height())
                                .arg(inside.x()).arg(inside.y()).arg(inside.width()).arg(inside.height()));
            }
        }
    }

    // Not owned. Visibility is asked relative to this window, and the climbs through the parents
    // end at it.
    QWidget* m_window;
    const DesignedOverlaps& m_designed;
    QStringList m_problems;
};

// Turns each run of characters other than ASCII letters and digits into one hyphen and removes
// those at the end: "Address (2)" becomes "Address-2". A hyphen at the start stays.
QString FileNamePart(const QString& text)
{
    QString part = text;
    part.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
    while (part.endsWith(QLatin1Char('-')))
        part.chop(1);
    return part;
}

} // namespace

// The window should be on screen before the call. Headers and scroll bars are asked with
// isVisible(), which is false inside a window that is not shown, so headings would be passed over
// and scroll bars taken as absent.
QStringList LayoutProblems(QWidget* window, const DesignedOverlaps& designed)
{
    return Checker(window, designed).run();
}

// The folder lies beside the one that holds the test program: a program in build/bin writes to
// build/screenshots. mkpath also succeeds when the folder exists already.
QString ScreenshotFolder()
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/../screenshots");
    QDir().mkpath(folder);
    return QDir::cleanPath(folder);
}

// The failures for layout problems do not stop the test, so one run reports the whole window; just
// a null window ends the function at once. The tabs are put back at the end, so the caller finds
// the window on the pages it had chosen.
void expectLayoutWhole(QWidget* window, const QString& name, const DesignedOverlaps& designed)
{
    ASSERT_NE(window, nullptr) << name.toStdString();
    if (!window->isVisible())
        window->show();
    settle();

    const QString folder = ScreenshotFolder() + QStringLiteral("/layout");
    QDir().mkpath(folder);
    // Shared by all states: a problem outside the tab pages would be found again on each page and
    // is reported for the first one alone.
    QStringList reported;
    auto checkNow = [&](const QString& state) {
        settle();
        const QString where = state.isEmpty() ? name : name + QStringLiteral(" [") + state + QLatin1Char(']');
        for (const QString& found : LayoutProblems(window, designed)) {
            if (reported.contains(found))
                continue;
            reported << found;
            ADD_FAILURE() << where.toStdString() << ": " << found.toStdString();
        }
        // The picture is saved whether or not problems were found. Name "Main Form" and state
        // "Print/Fonts" give Main-Form-Print-Fonts.png.
        const QString file = FileNamePart(name) + (state.isEmpty() ? QString() : QLatin1Char('-') + FileNamePart(state));
        EXPECT_TRUE(window->grab().save(folder + QLatin1Char('/') + file + QStringLiteral(".png")))
            << "screenshot of " << where.toStdString();
    };

    // findChildren leaves out the window itself, so a window that is a tab control is added at the
    // front.
    QList<QTabWidget*> tabControls = window->findChildren<QTabWidget*>();
    if (auto* self = qobject_cast<QTabWidget*>(window))
        tabControls.prepend(self);
    if (tabControls.isEmpty()) {
        checkNow({});
        return;
    }
    // Taken before the first change, in the same order as tabControls, so that the indexes match
    // when the tabs are put back.
    QList<int> before;
    for (QTabWidget* tabs : tabControls)
        before << tabs->currentIndex();
    for (QTabWidget* tabs : tabControls) {
        // Tabs inside a tab: their outer tabs come to the front first.
        QStringList outer;
        // Looks for the pages of other tab controls that contain this one, turns to them and notes
        // their titles. Without it the inner control would stay hidden and its pages would be
        // passed over.
        for (QTabWidget* other : tabControls)
            for (int i = 0; i < other->count(); ++i)
                if (other != tabs && other->widget(i)->isAncestorOf(tabs)) {
                    other->setCurrentIndex(i);
                    outer << other->tabText(i);
                }
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            // The titles from outside to inside name the state: the page "Fonts" inside the page
            // "Print" is reported as "Print/Fonts".
            checkNow((outer + QStringList{WithoutMnemonic(tabs->tabText(i))}).join(QLatin1Char('/')));
        }
    }
    // A tab control without pages gave the index -1, which setCurrentIndex ignores.
    for (qsizetype i = 0; i < tabControls.size(); ++i)
        tabControls[i]->setCurrentIndex(before[i]);
    settle();
}

} // namespace km391::test
