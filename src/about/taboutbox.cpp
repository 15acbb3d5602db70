#include "about/taboutbox.h"

#include "about/versionrecord.h"
#include "about/versionrule.h"
#include "about/versionsource.h"

#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kBoxWidth = 193;
constexpr QSize kLogoCell(97, 33);

// The view need not end in a null, so its length is passed along. Latin-1 turns each byte into the
// character of the same number.
QString qs(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, bool bold = false)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    // The version record is read from a file: its text as it stands.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    if (bold) {
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
    }
    return label;
}

// "Version 1.10" with the word in the window's language; the number as the record gives it.
QString shownVersion(std::string_view label)
{
    constexpr std::string_view kWord = "Version";
    if (!label.starts_with(kWord))
        return qs(label);
    // The rest keeps its leading space: "Version 1.10" becomes the translated word followed by "
    // 1.10".
    return TAboutBox::tr("Version") + qs(label.substr(kWord.size()));
}

QLabel *makeLogo(QWidget *parent, const char *name, const QString &image)
{
    auto *logo = new QLabel(parent);
    logo->setObjectName(QString::fromLatin1(name));
    logo->setPixmap(QPixmap(image));
    logo->setAlignment(Qt::AlignCenter);
    // The cell keeps its size whatever the image, even when none loads; two side by side take 194
    // pixels.
    logo->setFixedSize(kLogoCell);
    return logo;
}

} // namespace

TAboutBox::TAboutBox(QWidget *parent, const QString &recordPath)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tr("About..."));
    setWindowFlags(
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    buildForm();
    readVersionRecord(recordPath);
}

void TAboutBox::buildForm()
{
    OrvaneLogo = makeLogo(this, "OrvaneLogo", QStringLiteral(":/zamcfg/about/orvane.png"));
    TarvikLogo = makeLogo(this, "TarvikLogo", QStringLiteral(":/zamcfg/about/tarvik.png"));
    OrvaneLogo->setAccessibleName(tr("Orvane logo"));
    TarvikLogo->setAccessibleName(tr("Tarvik logo"));
    TitleLabel1 = makeLabel(this, "TitleLabel1", QStringLiteral("ZAM Series 2"), true);
    TitleLabel2 = makeLabel(this, "TitleLabel2", tr("Programming Software"), true);
    VersionLabel = makeLabel(this, "VersionLabel", shownVersion(zam::kDesignVersionText));
    CopyrightLabel = makeLabel(this, "CopyrightLabel", qs(zam::kDesignCopyrightText));
    CompanyLabel = makeLabel(this, "CompanyLabel", QStringLiteral("Orvane"));
    WebSiteLabel = makeLabel(this, "WebSiteLabel", QStringLiteral("www.example.com"));

    // OK is both the default and the Escape button; either way nobody reads the result.
    AboutOK = new QPushButton(tr("OK"), this);
    AboutOK->setObjectName(QStringLiteral("AboutOK"));
    AboutOK->setDefault(true);
    AboutOK->setFixedWidth(75);
    connect(AboutOK, &QPushButton::clicked, this, &QDialog::reject);

    auto *logos = new QHBoxLayout;
    logos->setSpacing(0);
    logos->addWidget(OrvaneLogo);
    logos->addWidget(TarvikLogo);

    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(6, 8, 6, 8);
    box->setSpacing(0);
    box->addLayout(logos);
    box->addSpacing(7);
    box->addWidget(TitleLabel1);
    box->addWidget(TitleLabel2);
    box->addSpacing(8);
    box->addWidget(VersionLabel);
    box->addSpacing(8);
    box->addWidget(CopyrightLabel);
    box->addWidget(CompanyLabel);
    box->addSpacing(8);
    box->addWidget(WebSiteLabel);
    box->addSpacing(10);
    box->addWidget(AboutOK, 0, Qt::AlignHCenter);
    // Holds the box at the size its layout asks for: the user cannot resize it, and it follows
    // when the record's texts replace the design texts.
    box->setSizeConstraint(QLayout::SetFixedSize);
    setMinimumWidth(kBoxWidth);
}

void TAboutBox::readVersionRecord(const QString &recordPath)
{
    const std::optional<zam::VersionRecord> record = readVersionRecordFrom(recordPath);
    if (!record)
        return; // no record: the design texts stay
    // The record's text is in its own code page, 1252, which Latin-1 covers for what we write.
    const auto fileVersion = zam::versionString(*record, "FileVersion");
    VersionLabel->setText(shownVersion(zam::versionLabel(fileVersion.value_or(std::string()))));
    if (const auto copyright = zam::versionString(*record, "LegalCopyright"))
        CopyrightLabel->setText(qs(*copyright));
}

QPoint TAboutBox::centredOver(const QRect &windowFrame, const QSize &boxFrame)
{
    // C++ integer division truncates toward zero, also for a negative difference.
    const int top = (windowFrame.height() - boxFrame.height()) / 2 + windowFrame.top();
    // A window 300 wide at left 10 with a box of 193 gives 107 / 2 = 53, so left is 63. A window
    // 100 wide gives -93 / 2 = -46, so left is -36.
    const int left = (windowFrame.width() - boxFrame.width()) / 2 + windowFrame.left();
    return { left, top };
}

void TAboutBox::placeOver(const QWidget *window)
{
    // A box not yet shown has not been given its layout's size, and centring would go by the wrong
    // one. The window must not be null.
    adjustSize();
    QSize boxFrame = frameGeometry().size();
    if (boxFrame == size()) {
        // Before its first showing the box has no frame yet; it will get one like the window's.
        boxFrame += window->frameGeometry().size() - window->size();
    }
    move(centredOver(window->frameGeometry(), boxFrame));
}
