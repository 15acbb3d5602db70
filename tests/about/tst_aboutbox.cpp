/*
 * Checks the About box, its place over a window and the opening of the help page. The record cases
 * build TAboutBox on a record path and read its labels. Cases that involve the main window or the
 * help pass SeamDialogs to TMain or openHelp() and examine its boxes and openedUrls lists
 * afterwards. The cases share one temporary directory for the files they write, and the stored
 * settings are cleared before each case, so one case's port choice does not reach the next.
 */
#include "about/help.h"
#include "about/taboutbox.h"
#include "app/windowtest.h"
#include "print/seamdialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>

#include <memory>

using zam::ProgramData;

namespace {

// Integer halves truncated toward zero, as the box is placed.
QPoint expectedTopLeft(const QRect &window, const QSize &box)
{
    // A box larger than the window gives a negative difference, and C++ division drops the
    // fraction toward zero: -51 / 2 is -25, not -26. left() and top() then add the window's place
    // on the screen.
    return { (window.width() - box.width()) / 2 + window.left(),
        (window.height() - box.height()) / 2 + window.top() };
}

} // namespace

class TestAboutBox : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString recordFile(const QString &name, const QByteArray &text)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(text);
        // The QFile closes as it leaves scope, so the text is on disk before the caller hands the
        // path on. Opening it for writing cut off what an earlier row had left under the same
        // name.
        return path;
    }

private slots:
    void init() { portSettings().clear(); }

    // The executable's own record: the version from the project's version, cut to major.minor.
    void embeddedRecord()
    {
        TAboutBox box;
        QCOMPARE(box.windowTitle(), QStringLiteral("About..."));
        QCOMPARE(box.VersionLabel->text(), QStringLiteral("Version 1.10"));
        QCOMPARE(box.CopyrightLabel->text(), QStringLiteral("Copyright (C) 2026 Orvane"));
        QCOMPARE(box.TitleLabel1->text(), QStringLiteral("ZAM Series 2"));
        QCOMPARE(box.TitleLabel2->text(), QStringLiteral("Programming Software"));
        QVERIFY(box.TitleLabel1->font().bold());
        QVERIFY(box.TitleLabel2->font().bold());
        QCOMPARE(box.CompanyLabel->text(), QStringLiteral("Orvane"));
        QVERIFY(box.WebSiteLabel->text().contains(QStringLiteral("example.com")));
        QCOMPARE(box.OrvaneLogo->pixmap().size(), QSize(80, 24));
        QCOMPARE(box.TarvikLogo->pixmap().size(), QSize(80, 29));
        QCOMPARE(box.AboutOK->text(), QStringLiteral("OK"));
        QVERIFY(box.AboutOK->isDefault());

        QFile record(QString::fromLatin1(TAboutBox::kVersionRecordPath));
        QVERIFY(record.open(QIODevice::ReadOnly));
        const QByteArray text = record.readAll();
        for (const char *entry :
            { "FileVersion = 1.10.0.0", "ProductVersion = 1", "OriginalFilename = ZAMCFG.EXE",
                "CompanyName = Orvane", "Translation = 0409 04E4", "[040904E4]" })
            QVERIFY2(text.contains(entry), entry);
    }

    // Each row is a text record and, for Windows, the resource of the same content in a library
    // built beside the test (records/*.rc).
    void otherRecords_data()
    {
        QTest::addColumn<QByteArray>("record"); // empty: no record at all
        QTest::addColumn<QString>("resource");
        QTest::addColumn<QString>("version");
        QTest::addColumn<QString>("copyright");

        const QString design = QStringLiteral("Copyright (C) Orvane");
        QTest::newRow("no record") << QByteArray() << "none" << "Version 0.00" << design;
        // A record that lacks the entry leaves the number blank; 0.00 belongs to the row above,
        // where there is no record.
        QTest::newRow("no FileVersion")
            << QByteArray("Translation = 0409 04E4\n[040904E4]\nLegalCopyright = (C) Someone\n")
            << "no_fileversion"
            << "Version "
            << "(C) Someone";
        QTest::newRow("no LegalCopyright")
            << QByteArray("Translation = 0409 04E4\n[040904E4]\nFileVersion = 2.3.4.5\n")
            << "no_legalcopyright"
            << "Version 2.3" << design;
        QTest::newRow("no translation entry")
            << QByteArray("[040904E4]\nFileVersion = 2.3.4.5\nLegalCopyright = (C) Someone\n")
            << "no_translation"
            << "Version " << design;
        QTest::newRow("three parts")
            << QByteArray("Translation = 0409 04E4\n[040904E4]\nFileVersion = 1.10.0\n")
            << "three_parts"
            << "Version 1" << design;
    }

    void otherRecords()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, resource);
        QFETCH(QString, version);
        QFETCH(QString, copyright);
#ifdef Q_OS_WIN
        Q_UNUSED(record);
        const QString path = QDir(QCoreApplication::applicationDirPath())
                                 .filePath(QStringLiteral("record_%1.dll").arg(resource));
        // The row without a record needs its library too. A file that was not built would
        // otherwise be mistaken for a missing record.
        QVERIFY2(QFileInfo::exists(path), qPrintable(path));
#else
        Q_UNUSED(resource);
        const QString path = record.isEmpty() ? m_dir.filePath(QStringLiteral("missing.rec"))
                                              : recordFile(QStringLiteral("record.rec"), record);
#endif
        TAboutBox box(nullptr, path);
        QCOMPARE(box.VersionLabel->text(), version);
        QCOMPARE(box.CopyrightLabel->text(), copyright);
    }

    // Help, About over a main window where the user left it; Enter and Escape both close the box.
    void centredOverTheMainWindow_data()
    {
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<int>("key");

        // A null rectangle neither resizes nor moves the window. The next row's has a place but no
        // size, so isValid() is false and the window is moved only; the last row does both.
        QTest::newRow("as built, Enter") << QRect() << int(Qt::Key_Return);
        QTest::newRow("moved, Escape") << QRect(317, 141, 0, 0) << int(Qt::Key_Escape);
        QTest::newRow("moved and resized, Enter") << QRect(23, 57, 901, 687) << int(Qt::Key_Enter);
    }

    void centredOverTheMainWindow()
    {
        QFETCH(QRect, geometry);
        QFETCH(int, key);

        ProgramData data;
        SeamDialogs dialogs;
        TMain window(data, &dialogs);
        if (geometry.isValid())
            window.resize(geometry.size());
        showAndActivate(&window);
        if (!geometry.topLeft().isNull())
            window.move(geometry.topLeft());
        // A window manager may move the window later than move() returns, hence the wait. In the
        // row without a move both sides are the same call, and it passes at once.
        QTRY_COMPARE(window.frameGeometry().topLeft(),
            geometry.topLeft().isNull() ? window.frameGeometry().topLeft() : geometry.topLeft());

        QRect boxFrame;
        QString title;
        bool closed = false;
        // Queued before the menu item is triggered, because trigger() returns only after the modal
        // box has closed: the timer fires inside the box's own event loop. The locals captured by
        // reference outlive that loop.
        QTimer::singleShot(0, this, [&] {
            QTRY_VERIFY(QApplication::activeModalWidget());
            auto *box = qobject_cast<TAboutBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            boxFrame = box->frameGeometry();
            QTest::keyClick(box, Qt::Key(key));
            closed = !box->isVisible();
        });
        window.AboutMenuItem->trigger();
        QCOMPARE(title, QStringLiteral("About..."));
        QVERIFY(closed);
        QCOMPARE(boxFrame.topLeft(), expectedTopLeft(window.frameGeometry(), boxFrame.size()));
        QVERIFY(dialogs.boxes.isEmpty());
    }

    // A window smaller than the box: the box reaches beyond it by half the difference on each
    // side, halves truncated toward zero (odd differences here).
    void smallerWindow()
    {
        TAboutBox box;
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The frame's size is known once the box has been on the screen, so it is shown once just
        // to be measured.
        const QSize boxFrame = box.frameGeometry().size();
        box.hide();

        QWidget small;
        small.setWindowTitle(QStringLiteral("small"));
        // resize() sets the size without the frame. Taking the frame off as well makes the outer
        // size of the small window exactly 51 by 77 less than the box's, provided both windows get
        // the same kind of frame.
        const QSize frameExtra = boxFrame - box.size();
        small.resize(boxFrame - QSize(51, 77) - frameExtra);
        small.show();
        QVERIFY(QTest::qWaitForWindowExposed(&small));
        small.move(400, 300);
        QTRY_COMPARE(small.frameGeometry().topLeft(), QPoint(400, 300));
        QCOMPARE(small.frameGeometry().size(), boxFrame - QSize(51, 77));

        box.placeOver(&small);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // 51 / 2 is 25 and 77 / 2 is 38, so the box starts at (375, 262).
        QCOMPARE(box.frameGeometry().topLeft(), QPoint(400 - 25, 300 - 38));
    }

    void helpBesideTheExecutable()
    {
        const QStringList candidates = helpFileCandidates();
        QVERIFY(candidates.size() >= 2);
        const QString beside = QDir(QCoreApplication::applicationDirPath())
                                   .filePath(QStringLiteral("help/index.html"));
        QCOMPARE(candidates.first(), beside);
        QVERIFY(candidates.at(1).endsWith(QStringLiteral("share/zamcfg/help/index.html")));

        // F1 in the main window opens it in the browser.
        ProgramData data;
        SeamDialogs dialogs;
        TMain window(data, &dialogs);
        showAndActivate(&window);
        QTest::keyClick(&window, Qt::Key_F1);
        // The browser gets the first candidate, so the help folder must stand beside the test
        // program for this to pass.
        QCOMPARE(dialogs.openedUrls, QList<QUrl> { QUrl::fromLocalFile(beside) });
        QVERIFY(dialogs.boxes.isEmpty());
    }

    void helpMissing()
    {
        SeamDialogs dialogs;
        // Neither subdirectory is made in the temporary directory, so the search comes to its end
        // without a page.
        const QStringList nowhere = { m_dir.filePath(QStringLiteral("help/index.html")),
            m_dir.filePath(QStringLiteral("share/index.html")) };
        openHelp(nullptr, dialogs, nowhere);
        QVERIFY(dialogs.openedUrls.isEmpty());
        QCOMPARE(dialogs.boxes.size(), 1);
        QCOMPARE(dialogs.boxes[0].icon, QMessageBox::Critical);
        QCOMPARE(dialogs.boxes[0].title, QStringLiteral("ZAM Series 2"));
        QVERIFY(
            dialogs.boxes[0].text.startsWith(QStringLiteral("The help file could not be found.")));
        for (const QString &path : nowhere)
            QVERIFY(dialogs.boxes[0].text.contains(path));
    }

    void noBrowser()
    {
        SeamDialogs dialogs;
        // The address is still recorded once, but the attempt counts as failed, and a box has to
        // give the user the page's path.
        dialogs.urlOpens = false;
        const QString page = recordFile(QStringLiteral("index.html"), "<html></html>");
        openHelp(nullptr, dialogs, { page });
        QCOMPARE(dialogs.openedUrls.size(), 1);
        QCOMPARE(dialogs.boxes.size(), 1);
        // in the system's own spelling, as the user would type it into a browser
        QVERIFY(dialogs.boxes[0].text.contains(QDir::toNativeSeparators(page)));
    }
};

QTEST_MAIN(TestAboutBox)
#include "tst_aboutbox.moc"
