// The main window on a 1920 x 1080 screen, at the scale ZAM_FIT_SCALE names (1 or 2): at 200 %
// it fits the screen and every control comes into view when it is reached by Tab or by its
// accelerator; at 100 % it is laid out as it always was, all of it in view with no scroll bar.
//
// The screen is the offscreen platform's, described in a file in the test's temporary folder.
#include "app/tmain.h"
#include "ui/language.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QTest>

#include <set>

namespace {

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

// Room a window manager's frame takes around the window, in device pixels at 200 %.
constexpr int kFrameWidth = 32;
constexpr int kFrameHeight = 96;

double scale()
{
    return qEnvironmentVariableIntValue("ZAM_FIT_SCALE") == 2 ? 2.0 : 1.0;
}

class QuietDialogs : public Dialogs
{
public:
    QStringList said;
    QMessageBox::StandardButton message(QWidget *, QMessageBox::Icon, const QString &,
        const QString &text, QMessageBox::StandardButtons) override
    {
        said << text;
        return QMessageBox::Ok;
    }
};

// The window's language for one test; English again afterwards.
class Speaking
{
public:
    explicit Speaking(const QString &lang)
    {
        m_ok = lang.isEmpty() || language::install(*qApp, lang);
    }
    ~Speaking() { language::uninstall(*qApp); }
    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

// The key a caption's accelerator names, in the language the window speaks.
Qt::Key acceleratorOf(const QLabel *label)
{
    const QString text = label->text();
    const qsizetype at = text.indexOf(QLatin1Char('&'));
    if (at < 0 || at + 1 >= text.size())
        return Qt::Key_unknown;
    return Qt::Key(QKeySequence(text.mid(at + 1, 1).toUpper())[0].key());
}

// Where the widget is within the part of the scroll area that is shown.
QRect inViewport(const QScrollArea *area, const QWidget *w)
{
    return QRect(w->mapTo(area->viewport(), QPoint()), w->size());
}

} // namespace

class TestWindowFit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QCOMPARE(
            QGuiApplication::primaryScreen()->size() * scale(), QSize(kScreenWidth, kScreenHeight));
        QCOMPARE(QWidget().devicePixelRatioF(), scale());
    }

    void fitsTheScreen_data() { languages(); }
    void fitsTheScreen();
    void everyControlComesIntoView_data() { languages(); }
    void everyControlComesIntoView();

private:
    void languages()
    {
        QTest::addColumn<QString>("lang");
        QTest::newRow("English") << QString();
        QTest::newRow("French") << QStringLiteral("fr"); // the widest captions
    }
};

// The window's least size, with the frame around it, is within the screen, and so is the window
// as it opens. At 100 % nothing scrolls: the area holds its controls at their own least size.
void TestWindowFit::fitsTheScreen()
{
    QFETCH(QString, lang);
    Speaking speaking(lang);
    QVERIFY(speaking.ok());
    zam::ProgramData data;
    QuietDialogs dialogs;
    TMain window(data, &dialogs);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize()) * scale();
    QVERIFY2(least.width() + kFrameWidth <= kScreenWidth
            && least.height() + kFrameHeight <= kScreenHeight,
        qPrintable(QStringLiteral("least size %1 x %2").arg(least.width()).arg(least.height())));
    const QSize opened = window.size() * scale();
    QVERIFY2(opened.width() + kFrameWidth <= kScreenWidth
            && opened.height() + kFrameHeight <= kScreenHeight,
        qPrintable(QStringLiteral("opened at %1 x %2").arg(opened.width()).arg(opened.height())));

    auto *area = qobject_cast<QScrollArea *>(window.centralWidget());
    QVERIFY(area);
    QWidget *groups = area->widget();
    if (scale() == 1.0) {
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        QCOMPARE(groups->size(), area->viewport()->size());
        QVERIFY(groups->width() >= groups->minimumSizeHint().width());
        QVERIFY(groups->height() >= groups->minimumSizeHint().height());
        // The window opens at its designed size where its controls allow.
        QVERIFY(window.width() >= 705 && window.height() >= 552);
    } else {
        // Not squeezed: what does not fit scrolls.
        QVERIFY(groups->width() >= groups->minimumSizeHint().width());
        QVERIFY(groups->height() >= groups->minimumSizeHint().height());
        QVERIFY(area->verticalScrollBar()->isVisible());
    }
}

// Tab through the window from its first setting control: each control is wholly in view when it
// has the focus, and every control of the window is met. The accelerators of the COM Port list and
// of the Module Label field bring theirs into view too, from the other end of the window.
void TestWindowFit::everyControlComesIntoView()
{
    QFETCH(QString, lang);
    Speaking speaking(lang);
    QVERIFY(speaking.ok());
    zam::ProgramData data;
    QuietDialogs dialogs;
    TMain window(data, &dialogs);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *area = qobject_cast<QScrollArea *>(window.centralWidget());
    QVERIFY(area);

    std::set<QWidget *> wanted;
    for (const auto &c : window.settingControls())
        wanted.insert(c.widget);
    for (QWidget *w : std::initializer_list<QWidget *> { window.GetButton, window.SendButton,
             window.GetSeriesButton, window.ComPortComboBox, window.ModuleLabelEdit })
        wanted.insert(w);

    QWidget *first = window.settingControls().front().widget;
    first->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    std::set<QWidget *> met;
    for (std::size_t i = 0; i < wanted.size() + 2 && met.size() < wanted.size(); ++i) {
        QWidget *now = QApplication::focusWidget();
        QVERIFY(now);
        if (wanted.count(now)) {
            met.insert(now);
            const QRect r = inViewport(area, now);
            QVERIFY2(area->viewport()->rect().contains(r),
                qPrintable(QStringLiteral("%1 out of view: at %2,%3, %4 x %5, in %6 x %7")
                               .arg(now->objectName())
                               .arg(r.x())
                               .arg(r.y())
                               .arg(r.width())
                               .arg(r.height())
                               .arg(area->viewport()->width())
                               .arg(area->viewport()->height())));
        }
        QTest::keyClick(now, Qt::Key_Tab);
    }
    QCOMPARE(met.size(), wanted.size());
    QVERIFY(dialogs.said.isEmpty());

    // From the label field at the bottom left back to the first control at the top, then the
    // COM Port list at the bottom right and the label field by their accelerators.
    first->setFocus(Qt::MouseFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), first);
    QVERIFY(area->viewport()->rect().contains(inViewport(area, first)));
    QTest::keyClick(first, acceleratorOf(window.COMPortLabel), Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), window.ComPortComboBox);
    QVERIFY2(area->viewport()->rect().contains(inViewport(area, window.ComPortComboBox)),
        "the COM Port list out of view");
    area->verticalScrollBar()->setValue(0);
    area->horizontalScrollBar()->setValue(0);
    QTest::keyClick(
        window.ComPortComboBox, acceleratorOf(window.ModuleLabelLabel), Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), window.ModuleLabelEdit);
    QVERIFY2(area->viewport()->rect().contains(inViewport(area, window.ModuleLabelEdit)),
        "the Module Label field out of view");
}

int main(int argc, char **argv)
{
    // The screen, and the scale, are chosen before the application starts.
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString config = dir.filePath(QStringLiteral("screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(
        QStringLiteral("{\"screens\": [{\"name\": \"fit\", \"x\": 0, \"y\": 0, \"width\": %1,"
                       " \"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96,"
                       " \"dpr\": 1}]}")
            .arg(kScreenWidth)
            .arg(kScreenHeight)
            .toUtf8());
    file.close();
    // Named from its own folder: the platform's arguments are split at every colon, a drive
    // letter's too.
    if (!QDir::setCurrent(dir.path()))
        return 1;
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=screen.json");
    qputenv("QT_SCALE_FACTOR", scale() == 2.0 ? "2" : "1");
    qputenv("ZAMCFG_HISTORY", QFile::encodeName(dir.filePath(QStringLiteral("history.sqlite"))));
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    TestWindowFit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_windowfit.moc"
