#pragma once

#include "print/printlines.h"

#include <QDialog>

#include <functional>
#include <set>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Dialogs;
class PrintSetup;

namespace zam {
struct SavedEditState;
}

// What the dialog needs of the window that opens it: the printer and font it keeps, the blocking
// dialogs, the margin boxes' last good text, and the setting controls as they stand.
struct PrintFormContext
{
    PrintSetup &printSetup;
    Dialogs &dialogs;
    zam::SavedEditState &lastGoodMarginText;
    std::function<std::vector<zam::ControlReading>()> readings;
    QWidget *errorParent = nullptr; // the owner of a failure's message box
};

// The print settings: margins, orientation, printer and font, and the Print command, which prints
// the main window's settings as they stand and closes the dialog. A fresh dialog is made for each
// command, so the margins start at 10 mm every time; printer and font are kept by the main window.
class TPrintForm : public QDialog
{
    Q_OBJECT

public:
    explicit TPrintForm(PrintFormContext context, QWidget *parent = nullptr);
    ~TPrintForm() override;

    void FormCreate();
    void PrintButtonClick();
    void SelectPrinterButtonClick();
    void FontButtonClick();

    // The margin boxes' handlers.
    bool MarginEditKeyPress(QLineEdit *sender, char32_t key); // false drops the character
    void MarginEditChange(QLineEdit *sender);
    void MarginEditEnter(QLineEdit *sender);
    void MarginEditKeyUpDown(QLineEdit *sender);
    void MarginEditMouseUpDown(QLineEdit *sender);
    void MarginEditMouseMove(QLineEdit *sender);

    // The orientation group's chosen item: 0 "Portrait", 1 "Landscape".
    int orientationIndex() const;
    void setOrientationIndex(int index);

    QGroupBox *LabelSetupBox = nullptr;
    QLabel *LeftMarginLabel = nullptr;
    QLabel *TopMarginLabel = nullptr;
    QLabel *mmLabel1 = nullptr;
    QLabel *mmLabel2 = nullptr;
    QLineEdit *LeftMarginEdit = nullptr;
    QLineEdit *TopMarginEdit = nullptr;
    QGroupBox *OrientationRadioGroup = nullptr;
    QPushButton *PrintButton = nullptr;
    QPushButton *SelectPrinterButton = nullptr;
    QPushButton *CancelButton = nullptr;
    QPushButton *FontButton = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void showPrinterOrientation();
    QLineEdit *makeMarginEdit(const char *name);
    void onFocusChanged(QWidget *old, QWidget *now);
    bool isMarginEdit(const QObject *object) const;
    template <typename F> void guarded(F &&handler);

    PrintFormContext m_context;
    QButtonGroup *m_orientation = nullptr;
    std::set<const QLineEdit *> m_muted;
};
