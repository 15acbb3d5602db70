// An exception out of an event handler is shown to the user and the program goes on.
#include "windowtest.h"

#include "app/application.h"

#include <stdexcept>

namespace {

class Throwing : public QObject
{
public:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw std::runtime_error("Access denied to the flux capacitor");
        return QObject::event(e);
    }
};

} // namespace

class TestApplication : public QObject
{
    Q_OBJECT

private slots:
    void exceptionIsShownAndTheLoopGoesOn()
    {
        Throwing target;
        ModalAnswer answer;
        QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
        QVERIFY(answer.wait());
        QCOMPARE(answer.title, QStringLiteral("ZAM Series 2"));
        QCOMPARE(answer.text, QStringLiteral("Access denied to the flux capacitor"));
        QCOMPARE(answer.icon, QMessageBox::Critical);

        // The event loop still runs.
        bool ran = false;
        QTimer::singleShot(0, [&ran] { ran = true; });
        QTRY_VERIFY(ran);
    }
};

int main(int argc, char *argv[])
{
    Application app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_application.moc"
