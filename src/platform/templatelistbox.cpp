#include "platform/templatelistbox.h"

#include <QAbstractListModel>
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

// The lines as a model: a count and a way to make the text of one line.
class TemplateListBox::LineModel : public QAbstractListModel {
  public:
    explicit LineModel(QObject* parent) : QAbstractListModel(parent) {}

    void setLines(int count, LineText lineText) {
        beginResetModel();
        count_ = count > 0 ? count : 0;
        lineText_ = std::move(lineText);
        endResetModel();
    }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : count_;
    }

    // The view's layout asks for the index of every line, and the base
    // class checks each request through two more virtual calls: a million
    // lines opened measurably faster with the checks made here directly.
    QModelIndex index(int row, int column = kLineColumn,
                      const QModelIndex& parent = QModelIndex()) const override {
        if (row < 0 || row >= count_ || column != kLineColumn || parent.isValid())
            return {};
        return createIndex(row, column);
    }

    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || index.row() >= count_ || !lineText_)
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return lineText_(index.row());
        return {};
    }

  private:
    static constexpr int kLineColumn = 0; // a line is one column
    int count_ = 0;
    LineText lineText_;
};

TemplateListBox::TemplateListBox(bool multiSelect, int tabStopPixels, QWidget* parent)
    : QListView(parent), lines_(new LineModel(this)), multiSelect_(multiSelect),
      tabStop_(tabStopPixels > 0 ? tabStopPixels : 1) {
    setModel(lines_);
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
    return QListView::selectionCommand(index, event);
}

QRegion TemplateListBox::visualRegionForSelection(const QItemSelection& selection) const {
    // A series selected across a long run is tens of thousands of ranges,
    // and the base class looks up the rectangle of each; repainting the
    // few lines in view costs less than finding which of them changed.
    return selection.isEmpty() ? QRegion() : QRegion(viewport()->rect());
}

void TemplateListBox::setLines(int count, LineText lineText) {
    lines_->setLines(count, std::move(lineText));
}

int TemplateListBox::count() const {
    return lines_->rowCount();
}

QString TemplateListBox::lineText(int line) const {
    return lines_->data(lines_->index(line), Qt::DisplayRole).toString();
}

} // namespace vornak
