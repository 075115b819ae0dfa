// The list box of the template dialogs: a QListWidget whose lines expand
// tab characters to fixed tab positions, and whose multiple selection works
// as the selection dialogs expect: a plain click toggles one line and keeps
// the others, Shift extends a range and Ctrl toggles as usual.
#pragma once

#include <QListWidget>

namespace vornak {

class TemplateListBox : public QListWidget {
    Q_OBJECT
  public:
    // tabStopPixels: distance between tab positions (32 dialog units).
    TemplateListBox(bool multiSelect, int tabStopPixels, QWidget* parent);

    int tabStopPixels() const { return tabStop_; }

  protected:
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event) const override;

  private:
    bool multiSelect_;
    int tabStop_;
};

} // namespace vornak
