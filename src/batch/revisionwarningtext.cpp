/*
 * Words a warning through Qt's translations, with a zero-padded address standing in for an empty
 * caption.
 */
#include "batch/revisionwarningtext.h"

#include "ui/fieldtexts.h"

#include <QCoreApplication>

QString revisionWarningText(const zam::batch::RevisionWarning &warning)
{
    const QString what = warning.caption.empty()
        ? QCoreApplication::translate("RevisionWarning", "mem %1", "an address no control shows")
              .arg(QString::asprintf("%03d", warning.address))
        : fieldtexts::translated(warning.caption);
    const auto identity = [&](char revision) {
        return QString::fromLatin1(QByteArray(1, warning.series) + QByteArray(1, revision));
    };
    // A single arg call fills the three places in one pass, so a %2 inside the caption would not
    // be replaced.
    return QCoreApplication::translate("RevisionWarning",
        "%1: not sent, needs revision %2; module is %3",
        "a setting, the revision that has it, the module's series and revision")
        .arg(what, identity(warning.needed), identity(warning.revision));
}
