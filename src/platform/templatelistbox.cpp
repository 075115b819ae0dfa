#include "templatelistbox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextOption>

namespace vornak {

namespace {

// Draws the item's text with tabs expanded to multiples of the tab stop;
// everything else (selection, focus) is the style's.
class TabExpandingDelegate : public QStyledItemDelegate {
  public:
    TabExpandingDelegate(int tabStop, QObject* parent)
        : QStyledItemDelegate(parent), tabStop_(tabStop) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem opt = option;
        initStyleOption(&opt, index);
        const QString text = opt.text;
        opt.text.clear();
        const QWidget* widget = opt.widget;
        QStyle* style = widget ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);

        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, widget);
        QTextOption textOption(Qt::AlignLeft | Qt::AlignVCenter);
        textOption.setWrapMode(QTextOption::NoWrap);
        textOption.setTabStopDistance(tabStop_);
        const bool selected = (opt.state & QStyle::State_Selected) != 0;
        painter->save();
        painter->setFont(opt.font);
        painter->setPen(opt.palette.color(opt.state & QStyle::State_Enabled ? QPalette::Normal
                                                                            : QPalette::Disabled,
                                          selected ? QPalette::HighlightedText : QPalette::Text));
        painter->setClipRect(textRect);
        painter->drawText(QRectF(textRect), text, textOption);
        painter->restore();
    }

  private:
    int tabStop_;
};

} // namespace

TemplateListBox::TemplateListBox(bool multiSelect, int tabStopPixels, QWidget* parent)
    : QListWidget(parent), multiSelect_(multiSelect),
      tabStop_(tabStopPixels > 0 ? tabStopPixels : 1) {
    setSelectionMode(multiSelect ? QAbstractItemView::ExtendedSelection
                                 : QAbstractItemView::SingleSelection);
    setItemDelegate(new TabExpandingDelegate(tabStop_, this));
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setTextElideMode(Qt::ElideNone);
}

QItemSelectionModel::SelectionFlags TemplateListBox::selectionCommand(const QModelIndex& index,
                                                                      const QEvent* event) const {
    if (multiSelect_ && event && index.isValid()) {
        const auto* mouse =
            (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove)
                ? static_cast<const QMouseEvent*>(event)
                : nullptr;
        if (mouse && (mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) == 0) {
            // A plain click toggles its line; dragging afterwards changes nothing.
            if (event->type() == QEvent::MouseButtonPress) {
                return QItemSelectionModel::Toggle | QItemSelectionModel::Rows;
            }
            return QItemSelectionModel::NoUpdate;
        }
    }
    return QListWidget::selectionCommand(index, event);
}

} // namespace vornak
