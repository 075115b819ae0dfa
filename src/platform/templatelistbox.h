// The list box of the template dialogs: a list view whose lines expand
// tab characters to fixed tab positions, and whose multiple selection works
// as the selection dialogs expect: a plain click toggles one line and keeps
// the others, Shift extends a range and Ctrl toggles as usual.
//
// The lines are not stored: the list asks for the text of a line when it
// draws or searches it, so a list of a million assays costs no more to open
// than one of ten. All lines are one height (the template's lists hold one
// line of one font per row), so only the rows in view are ever measured.
#pragma once

#include <QListView>
#include <functional>

namespace vornak {

class TemplateListBox : public QListView {
    Q_OBJECT
  public:
    using LineText = std::function<QString(int line)>;

    // tabStopPixels: distance between tab positions (32 dialog units).
    TemplateListBox(bool multiSelect, int tabStopPixels, QWidget* parent);

    // Shows lines 0 .. count - 1; lineText gives the text of a line when
    // it is needed, and must stay valid while the list shows them.
    void setLines(int count, LineText lineText);
    int count() const;
    QString lineText(int line) const;

    int tabStopPixels() const { return tabStop_; }

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;
    // What to repaint when the selection changes: the lines in view.
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;

  private:
    class LineModel;

    LineModel* lines_;
    bool multiSelect_;
    int tabStop_;
};

} // namespace vornak
