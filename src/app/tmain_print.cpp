// The File menu's print command.
#include "app/tmain.h"

#include "print/tprintform.h"

#include <QComboBox>
#include <QLineEdit>
#include <QScreen>

PrintFormContext TMain::printFormContext()
{
    // The controls as they stand: a number typed but not yet stored prints as shown.
    auto readings = [this] {
        std::vector<zam::ControlReading> out;
        for (const SettingControl &c : m_controls) {
            zam::ControlReading reading;
            reading.field = c.field;
            if (c.edit)
                reading.text = c.edit->text().toLatin1().toStdString();
            else
                reading.selectedIndex = c.list->currentIndex();
            out.push_back(std::move(reading));
        }
        return out;
    };
    return PrintFormContext { printSetup(), dialogs(), data().LastGoodMarginText, readings, this };
}

void TMain::PrintSettingsClick()
{
    // A fresh dialog each time: the margins start again at 10 mm, while printer and font stay.
    TPrintForm form(printFormContext(), this);
    form.adjustSize();
    if (QScreen *screen = this->screen())
        form.move(screen->availableGeometry().center() - form.rect().center());
    form.exec();
}
