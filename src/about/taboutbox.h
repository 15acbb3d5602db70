#pragma once

#include "about/versionsource.h"

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: title, version and copyright from the executable's version record, and the
// maker's name and web address.
class TAboutBox : public QDialog
{
    Q_OBJECT

public:
    // The record embedded in the executable, as text; Windows reads the executable's version
    // resource instead (the record's source is then the program's path).
    static constexpr auto kVersionRecordPath = ":/zamcfg/version.rec";

    explicit TAboutBox(QWidget *parent = nullptr, const QString &recordPath = ownVersionSource());

    // Puts the box's frame centred over the window's frame, halves truncated toward zero; a
    // window smaller than the box leaves the box reaching beyond it on every side.
    void placeOver(const QWidget *window);
    static QPoint centredOver(const QRect &windowFrame, const QSize &boxFrame);

    QLabel *OrvaneLogo = nullptr;
    QLabel *TarvikLogo = nullptr;
    QLabel *TitleLabel1 = nullptr;
    QLabel *TitleLabel2 = nullptr;
    QLabel *VersionLabel = nullptr;
    QLabel *CopyrightLabel = nullptr;
    QLabel *CompanyLabel = nullptr;
    QLabel *WebSiteLabel = nullptr;
    QPushButton *AboutOK = nullptr;

private:
    void buildForm();
    void readVersionRecord(const QString &recordPath);
};
