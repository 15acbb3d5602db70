// The port check on Linux: the device node, its access, udev's facts, the processes that hold
// it, brltty and ModemManager, the FTDI latency timer and the CTS line.
#include "ports/portdoctor.h"

#include "ports/portdoctor_p.h"
#include "ports/portlist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cstdint>

namespace {

using doctor::ctsCheck;
using doctor::fine;
using doctor::problem;

// A file that is missing or may not be read gives the same empty text as an empty one; the callers
// search the text, so they take all three as "not found there".
QString readText(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll());
}

// Gives the nine permission letters and then the octal mode: 0660 yields "rw-rw---- (0660)". The
// shifts 6, 3 and 0 pick owner, group and others. The number keeps the set-id and sticky bits too,
// which the letters do not show.
QString modeText(mode_t mode)
{
    QString text;
    for (int shift : { 6, 3, 0 }) {
        text += (mode >> shift) & 4 ? QLatin1Char('r') : QLatin1Char('-');
        text += (mode >> shift) & 2 ? QLatin1Char('w') : QLatin1Char('-');
        text += (mode >> shift) & 1 ? QLatin1Char('x') : QLatin1Char('-');
    }
    return text + QStringLiteral(" (%1)").arg(mode & 07777, 4, 8, QLatin1Char('0'));
}

// udev writes a USB product as hex numbers without leading zeros: 1a86/7523/254.
QString udevProduct(const AdapterInfo &a)
{
    // Parsing the ids as hex and printing them again drops the zeros: 0403 and 6001 become
    // 403/6001/. The closing slash ends the product number, so that 254 does not also match a
    // longer one such as 2541.
    return QStringLiteral("%1/%2/")
        .arg(a.vendorId.toUInt(nullptr, 16), 0, 16)
        .arg(a.productId.toUInt(nullptr, 16), 0, 16);
}

QString idsMatch(const AdapterInfo &a)
{
    // The ids go in as they stand, leading zeros included, because udev compares attributes as
    // text. This is the opposite of udevProduct(), and the two forms cannot be swapped.
    return QStringLiteral("ATTRS{idVendor}==\"%1\", ATTRS{idProduct}==\"%2\"")
        .arg(a.vendorId, a.productId);
}

// The commands that install one udev rule and apply it; a fix holds commands only, to paste
// into a shell, and what a person does (replug the adapter) is said in the why.
QStringList ruleFix(const QString &file, const QString &rule, const QString &trigger = {})
{
    // The single quotes carry the rule's double quotes through the shell, so the rule itself must
    // not contain a single quote. tee runs under sudo because a plain redirection would open the
    // file with the user's own rights.
    QStringList fix { QStringLiteral("echo '%1' | sudo tee /etc/udev/rules.d/%2").arg(rule, file),
        QStringLiteral("sudo udevadm control --reload") };
    // Reloading affects later events only. A trigger applies the rule to a device already present;
    // callers that leave it out ask for a replug instead.
    if (!trigger.isEmpty())
        fix << trigger;
    return fix;
}

// Asked for each time, not kept: the window's language is chosen after the program starts.
QString replug()
{
    return QCoreApplication::translate(
        "PortCheck", " Then unplug the adapter and plug it in again.");
}

// One entry of a POSIX access list as the kernel stores it in system.posix_acl_access.
struct AclEntry
{
    // The fields must keep this order and these sizes: 2 + 2 + 4 bytes make 8 without padding, and
    // accessList() copies the kernel's bytes straight over them. The id has a meaning for named
    // users and named groups only.
    std::uint16_t tag;
    std::uint16_t perm;
    std::uint32_t id;
};

// The node's access list beyond its mode bits (udev's uaccess gives the seat's user one);
// empty where it has none.
QList<AclEntry> accessList(const QString &path)
{
    constexpr std::uint32_t kVersion = 2;
    char buffer[4 + 64 * sizeof(AclEntry)];
    const ssize_t n = ::getxattr(
        QFile::encodeName(path).constData(), "system.posix_acl_access", buffer, sizeof buffer);
    QList<AclEntry> entries;
    std::uint32_t version = 0;
    // Covers a failed call as well, which returns -1: a node without an access list, or a file
    // system that has none. The empty result sends mayReadWrite() to the mode bits.
    if (n < 4)
        return entries;
    std::memcpy(&version, buffer, 4);
    if (version != kVersion)
        return entries;
    // A 4-byte version comes first, then entries of 8 bytes. For five entries n is 44 and the loop
    // reads at 4, 12, 20, 28 and 36; a partial entry at the end would be left out. The cast keeps
    // the comparison signed, and memcpy avoids reading through a misaligned pointer.
    for (ssize_t at = 4; at + static_cast<ssize_t>(sizeof(AclEntry)) <= n; at += sizeof(AclEntry)) {
        AclEntry e {};
        std::memcpy(&e, buffer + at, sizeof e);
        entries << e;
    }
    return entries;
}

// Read and write, judged as the kernel judges them: owner, then a named user, then the groups
// (owning and named, all masked), then others; root passes.
bool mayReadWrite(const UserIdentity &me, const struct stat &node, const QList<AclEntry> &acl)
{
    // The tag values the kernel uses in the stored list. They mark the kind of an entry and are
    // compared whole, not tested as bits.
    constexpr std::uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kGroup = 0x08,
                            kMask = 0x10, kOther = 0x20;
    constexpr unsigned kReadWrite = 06;
    if (me.uid == 0)
        return true;
    // Without a list the first class that fits decides, and a refusal there is final: an owner
    // without write permission is not helped by what the group or others may do. With mode 0640 a
    // group member gets 4 out of the needed 6 and is refused.
    if (acl.isEmpty()) {
        if (node.st_uid == me.uid)
            return ((node.st_mode >> 6) & kReadWrite) == kReadWrite;
        if (me.sessionGroups.contains(node.st_gid))
            return ((node.st_mode >> 3) & kReadWrite) == kReadWrite;
        return (node.st_mode & kReadWrite) == kReadWrite;
    }
    // All bits set, so a list without a mask entry limits nothing. The mask is looked up before
    // any entry is judged, so its place in the list does not matter.
    unsigned mask = 07;
    for (const AclEntry &e : acl) {
        if (e.tag == kMask)
            mask = e.perm;
    }
    const auto grants = [](unsigned perm) { return (perm & kReadWrite) == kReadWrite; };
    // The owner's entry is not limited by the mask, which applies to named users and to groups.
    for (const AclEntry &e : acl) {
        if (e.tag == kUserObj && node.st_uid == me.uid)
            return grants(e.perm);
    }
    for (const AclEntry &e : acl) {
        // An entry for this user ends the search even when it refuses. With permission 6 and mask
        // 4 only reading is left, and the user's groups are not asked.
        if (e.tag == kUser && e.id == me.uid)
            return grants(e.perm & mask);
    }
    // Groups differ from users: one matching entry that grants is enough, so a refusal has to wait
    // until all of them are seen. Read and write must come from the same entry; one group that may
    // read and another that may write do not add up.
    bool groupMatched = false;
    for (const AclEntry &e : acl) {
        const bool mine = (e.tag == kGroupObj && me.sessionGroups.contains(node.st_gid))
            || (e.tag == kGroup && me.sessionGroups.contains(static_cast<gid_t>(e.id)));
        if (!mine)
            continue;
        if (grants(e.perm & mask))
            return true;
        groupMatched = true;
    }
    // A group that matched but did not grant shuts the user out of the rights of others, even
    // where those would be wider.
    if (groupMatched)
        return false;
    for (const AclEntry &e : acl) {
        if (e.tag == kOther)
            return grants(e.perm);
    }
    return false;
}

// Decides first whether the user may open the node, then looks for the reason if not. The tests
// for the reason run in a fixed order, since each fix helps only once the causes before it are
// ruled out. checkPort() also uses the result to decide whether to open the port for CTS.
CheckLine accessCheck(const DoctorContext &c, const struct stat &node, const QString &device,
    const QList<GroupEntry> &groups)
{
    const QString group = groupName(groups, node.st_gid);
    const QString user = c.me.userName;
    const QString path = c.roots.map(device);
    const QList<AclEntry> acl = accessList(path);
    bool allowed = mayReadWrite(c.me, node, acl);
    // On the running system, as this very user, the kernel itself answers.
    if (c.roots.isRunningSystem() && c.me.uid == ::getuid())
        allowed = ::access(QFile::encodeName(path).constData(), R_OK | W_OK) == 0;
    // The access list is named as the reason only for a user who is not root, not the owner and
    // not in the owning group.
    if (allowed && !acl.isEmpty() && c.me.uid != 0 && node.st_uid != c.me.uid
        && !c.me.sessionGroups.contains(node.st_gid))
        return fine(QStringLiteral("access"),
            QCoreApplication::translate("PortCheck",
                "%1 may open it (the device's access list allows it, as udev gives "
                "it to the user at the seat).")
                .arg(user));
    if (allowed)
        return fine(QStringLiteral("access"),
            QCoreApplication::translate("PortCheck", "%1 may open it.").arg(user));

    const QString why = QCoreApplication::translate("PortCheck",
        "zamcfg opens the port to read and write; without that right every Get and Send ends "
        "with \"Unable to open\".");
    // The session already has the group, so joining it would change nothing; what is missing is a
    // right on the node.
    if (node.st_uid != c.me.uid && c.me.sessionGroups.contains(node.st_gid))
        return problem(QStringLiteral("access"),
            QCoreApplication::translate(
                "PortCheck", "%1 may not open it: the group %2 has no read and write right on it.")
                .arg(user, group),
            why
                + QCoreApplication::translate("PortCheck",
                    " The change lasts until the next plug; a udev rule with "
                    "MODE=\"0660\" keeps it."),
            { QStringLiteral("sudo chmod g+rw %1").arg(device) });
    // Tested before membership, because joining a group that itself lacks read or write would not
    // help. Mode 0640 leaves 0040 here and is caught; 0660 passes on.
    if ((node.st_mode & 0060) != 0060)
        return problem(QStringLiteral("access"),
            QCoreApplication::translate("PortCheck", "%1 may not open it: only its owner may.")
                .arg(user),
            why
                + QCoreApplication::translate("PortCheck",
                    " The change lasts until the next plug; a udev rule with "
                    "GROUP=\"dialout\", MODE=\"0660\" keeps it."),
            { QStringLiteral("sudo chmod 0660 %1").arg(device) });
    // The group database names the user, yet the tests above found the group absent from the
    // session's groups: the user was added after this login. Telling this apart spares a second
    // usermod that would do nothing.
    bool listed = false;
    for (const GroupEntry &g : groups) {
        if (g.gid == node.st_gid && g.members.contains(user))
            listed = true;
    }
    if (listed)
        return problem(QStringLiteral("access"),
            QCoreApplication::translate(
                "PortCheck", "%1 is in the group %2, but not in this login session yet.")
                .arg(user, group),
            why
                + QCoreApplication::translate("PortCheck",
                    " A group joined takes effect at the next login: log out and "
                    "in again, or give it to this terminal only with newgrp."),
            { QStringLiteral("newgrp %1").arg(group) });
    // What remains is a group with the right to read and write that the user has not joined. The
    // -a in the fix matters: usermod -G without it replaces the user's other groups.
    return problem(QStringLiteral("access"),
        QCoreApplication::translate("PortCheck", "%1 may not open it: not in the group %2.")
            .arg(user, group),
        why
            + QCoreApplication::translate(
                "PortCheck", " After joining the group, log out and in again."),
        { QStringLiteral("sudo usermod -aG %1 %2").arg(group, user) });
}

// Matches the whole command name, with regard to case. Linux cuts a process's comm to 15
// characters, so a longer name added here would need its cut form to match.
QString holderKind(const QString &command)
{
    if (command == QLatin1String("ModemManager"))
        return QCoreApplication::translate(
            "PortCheck", "ModemManager, which probes every new modem-like port");
    if (command == QLatin1String("brltty"))
        return QCoreApplication::translate("PortCheck", "brltty, the braille display daemon");
    static const QStringList terminals { QStringLiteral("minicom"), QStringLiteral("picocom"),
        QStringLiteral("screen"), QStringLiteral("cu"), QStringLiteral("tio"),
        QStringLiteral("microcom"), QStringLiteral("putty"), QStringLiteral("gtkterm"),
        QStringLiteral("cutecom"), QStringLiteral("moserial"), QStringLiteral("miniterm"),
        QStringLiteral("socat") };
    if (terminals.contains(command))
        return QCoreApplication::translate("PortCheck", "a terminal program");
    if (command == QLatin1String("zamcfg") || command == QLatin1String("zamctl"))
        return QCoreApplication::translate("PortCheck", "another zamcfg or zamctl");
    return QCoreApplication::translate("PortCheck", "another program");
}

// Sets *held when a process other than the virtual module has the device open; checkPort() then
// leaves the CTS line unread rather than open a port in use.
CheckLine holdersCheck(const DoctorContext &c, const AdapterInfo &a, bool *held)
{
    int unreadable = 0;
    QList<PortHolder> holders = portHolders(c, a.device, &unreadable);
    // The virtual module keeps its own terminal's far side open; it is the module, not a rival.
    QStringList modules;
    // The predicate also gathers the modules it removes, so that the text below can name them and
    // *held counts rivals alone.
    holders.removeIf([&](const PortHolder &h) {
        if (h.command != QLatin1String("zam-sim"))
            return false;
        modules << QStringLiteral("zam-sim (pid %1)").arg(h.pid);
        return true;
    });
    *held = !holders.isEmpty();
    if (holders.isEmpty()) {
        QString text = modules.isEmpty()
            ? QCoreApplication::translate("PortCheck", "no other process has it open.")
            : QCoreApplication::translate("PortCheck", "only the virtual module %1 has it open.")
                  .arg(modules.join(QStringLiteral(", ")));
        // An answer of "no other process" covers only the processes that could be looked into, so
        // the number of the others is stated with it. A count of -1 adds nothing here.
        if (unreadable > 0)
            text += QCoreApplication::translate("PortCheck",
                " (Processes of other users, %1, could not be looked into; "
                "run as root to see them.)")
                        .arg(unreadable);
        return fine(QStringLiteral("holders"), text);
    }
    // names, fix and how grow together, one step for each holder, so with two holders the why and
    // the commands follow the same order as the names.
    QStringList names;
    QStringList fix;
    QString how;
    for (const PortHolder &h : holders) {
        names << QStringLiteral("%1 (pid %2): %3")
                     .arg(h.command)
                     .arg(h.pid)
                     .arg(holderKind(h.command));
        // The two daemons are stopped through systemd, which would otherwise be free to start them
        // again; any other holder is ended by its pid, which is right for this moment only.
        if (h.command == QLatin1String("ModemManager")) {
            fix << QStringLiteral("sudo systemctl stop ModemManager");
            how += QCoreApplication::translate("PortCheck",
                " The modemmanager line gives the rule that keeps ModemManager "
                "away for good; stopping it lasts until the next start.");
        } else if (h.command == QLatin1String("brltty")) {
            fix << QStringLiteral("sudo systemctl stop brltty-udev.service brltty.service");
            how += QCoreApplication::translate("PortCheck",
                " The brltty line says how to keep brltty away for good; "
                "stopping it lasts until the next start.");
        } else {
            fix << QStringLiteral("kill %1").arg(h.pid);
            how += QCoreApplication::translate("PortCheck", " Close %1 (pid %2), or end it.")
                       .arg(h.command)
                       .arg(h.pid);
        }
    }
    return problem(QStringLiteral("holders"),
        QCoreApplication::translate("PortCheck", "held open by %1.")
            .arg(names.join(QStringLiteral("; "))),
        QCoreApplication::translate("PortCheck",
            "zamcfg opens the port alone; while another program has it, opening fails "
            "or its bytes get mixed into the module's replies.")
            + how,
        fix);
}

CheckLine brlttyCheck(const DoctorContext &c, const AdapterInfo &a)
{
    // A file in /etc/udev/rules.d replaces the one of the same name in udev's own folder, and a
    // link to /dev/null replaces it with nothing. That is how the fix below silences the packaged
    // rules without editing them.
    const QString masked = c.roots.etc + QStringLiteral("/udev/rules.d/85-brltty.rules");
    const QFileInfo mask(masked);
    const bool isMasked = mask.isSymLink() && mask.symLinkTarget() == QLatin1String("/dev/null");
    QStringList rules;
    for (const QString &folder : { c.roots.libUdev + QStringLiteral("/rules.d"),
             c.roots.etc + QStringLiteral("/udev/rules.d") }) {
        const QDir dir(folder);
        for (const QString &name : dir.entryList({ QStringLiteral("*brltty*.rules") }, QDir::Files))
            rules << dir.filePath(name);
    }
    if (rules.isEmpty())
        return fine(QStringLiteral("brltty"),
            QCoreApplication::translate("PortCheck", "brltty's rules are not installed."));
    if (isMasked)
        return fine(QStringLiteral("brltty"),
            QCoreApplication::translate("PortCheck", "brltty's rules are masked."));
    const QString product = QStringLiteral("ENV{PRODUCT}==\"") + udevProduct(a);
    // The other way a rule can name the chip: by its two attributes, with the vendor before the
    // product on the same line.
    const QRegularExpression attrs(
        QStringLiteral("idVendor\\}==\"%1\".*idProduct\\}==\"%2\"").arg(a.vendorId, a.productId),
        QRegularExpression::CaseInsensitiveOption);
    for (const QString &file : rules) {
        for (const QString &line : readText(file).split(QLatin1Char('\n'))) {
            // A commented-out rule claims nothing, though it may still contain the ids.
            if (line.trimmed().startsWith(QLatin1Char('#')))
                continue;
            if (line.contains(product, Qt::CaseInsensitive) || attrs.match(line).hasMatch()) {
                // The first rule that fits settles it. unmap() turns the path found under the
                // roots back into the one the system itself uses.
                return problem(QStringLiteral("brltty"),
                    QCoreApplication::translate("PortCheck",
                        "brltty is installed and its rules (%1) claim adapters with "
                        "this chip (%2:%3).")
                        .arg(c.roots.unmap(file), a.vendorId, a.productId),
                    QCoreApplication::translate("PortCheck",
                        "brltty takes such an adapter for a braille display when it is "
                        "plugged in, holds it or makes the port vanish: the module "
                        "cannot be reached. The commands mask its rules, which keeps "
                        "a braille display working; without one, removing brltty "
                        "(sudo apt remove brltty) does it too.")
                        + replug(),
                    { QStringLiteral("sudo ln -s /dev/null /etc/udev/rules.d/85-brltty.rules"),
                        QStringLiteral("sudo udevadm control --reload") });
            }
        }
    }
    return fine(QStringLiteral("brltty"),
        QCoreApplication::translate(
            "PortCheck", "brltty is installed, but its rules leave this adapter alone."));
}

// Goes from general to particular: whether ModemManager runs, whether it probes this kind of port,
// and whether udev has marked the port. A problem is reported only when all three leave the port
// open to probing.
CheckLine modemManagerCheck(const DoctorContext &c, const AdapterInfo &a)
{
    if (!processRunning(c, QStringLiteral("ModemManager")))
        return fine(QStringLiteral("modemmanager"),
            QCoreApplication::translate("PortCheck", "ModemManager is not running."));
    if (!a.probedByModems())
        return fine(QStringLiteral("modemmanager"),
            QCoreApplication::translate(
                "PortCheck", "ModemManager is running; it leaves ports like this one alone."));
    // udev keeps the properties of a character device in a file named c and its major:minor
    // numbers, c188:0 for the first ttyUSB port, with each property on an "E:" line. Reading the
    // result rather than the rules shows what was really applied; a missing file counts as not
    // marked.
    const QString database = readText(c.roots.runUdev + QStringLiteral("/data/c") + a.devNumbers);
    if (database.contains(QLatin1String("E:ID_MM_DEVICE_IGNORE=1")))
        return fine(QStringLiteral("modemmanager"),
            QCoreApplication::translate("PortCheck",
                "ModemManager is running; a udev rule tells it to leave this port "
                "alone."));
    QStringList fix;
    // A USB adapter is matched by its ids, so the rule holds whatever ttyUSB number it gets next,
    // and a replug applies it. Any other port is matched by its kernel name and gets a trigger
    // command, since it may not be possible to unplug it.
    if (a.usb())
        fix = ruleFix(QStringLiteral("70-zamcfg-%1-%2.rules").arg(a.vendorId, a.productId),
            QStringLiteral("%1, ENV{ID_MM_DEVICE_IGNORE}=\"1\"").arg(idsMatch(a)));
    else
        fix = ruleFix(QStringLiteral("70-zamcfg-%1.rules").arg(a.name),
            QStringLiteral("KERNEL==\"%1\", ENV{ID_MM_DEVICE_IGNORE}=\"1\"").arg(a.name),
            QStringLiteral("sudo udevadm trigger /sys/class/tty/%1").arg(a.name));
    return problem(QStringLiteral("modemmanager"),
        QCoreApplication::translate(
            "PortCheck", "ModemManager is running and no rule tells it to leave this port alone."),
        QCoreApplication::translate("PortCheck",
            "It opens every new ttyUSB and ttyACM port for some seconds and sends AT "
            "commands: the module may take them for requests, and zamcfg cannot open "
            "the port meanwhile.")
            + (a.usb() ? replug() : QString()),
        fix);
}

// Whether this user may write a file, judged by its owner, group and mode as the kernel judges
// them (a fixture's files all belong to whoever runs the test).
bool mayWrite(const DoctorContext &c, const QString &systemPath)
{
    struct stat file
    {
    };
    // The path is the system's own and is mapped under the roots before use. A file that cannot be
    // examined counts as not writable.
    if (::stat(QFile::encodeName(c.roots.map(systemPath)).constData(), &file) != 0)
        return false;
    if (c.me.uid == 0)
        return true;
    // As with the device node, the first class that fits decides: an owner without the write bit
    // is refused even if the group or others have it.
    if (file.st_uid == c.me.uid)
        return (file.st_mode & 0200) != 0;
    if (c.me.sessionGroups.contains(file.st_gid))
        return (file.st_mode & 0020) != 0;
    return (file.st_mode & 0002) != 0;
}

// checkPort() calls this only for a timer of 0 or more. A slow timer is a problem only if zamcfg
// cannot shorten it itself, which depends on the driver first and on the right to write the
// timer's file second.
CheckLine latencyCheck(const DoctorContext &c, const AdapterInfo &a)
{
    if (a.latencyTimer <= 1)
        return fine(QStringLiteral("latency"),
            QCoreApplication::translate("PortCheck", "latency timer %1 ms: replies come at once.")
                .arg(a.latencyTimer));
    // Left without an ending, because each branch below finishes the sentence in its own way.
    const QString timer = QCoreApplication::translate("PortCheck", "latency timer %1 ms (%2)")
                              .arg(a.latencyTimer)
                              .arg(a.latencyTimerPath);
    // The FTDI driver runs the adapter at 1 ms while the port's low-latency flag is set, and
    // any user who may open the port may set it: zamcfg does on open.
    if (a.driver == QLatin1String("ftdi_sio"))
        return fine(QStringLiteral("latency"),
            timer
                + QCoreApplication::translate("PortCheck",
                    ": zamcfg sets the driver's low-latency flag when it opens the "
                    "port, which runs the adapter at 1 ms until it closes."));
    if (mayWrite(c, a.latencyTimerPath))
        return fine(QStringLiteral("latency"),
            timer
                + QCoreApplication::translate("PortCheck",
                    ": zamcfg sets it to 1 ms when it opens the port, and puts it "
                    "back at close."));
    // For a timer of 16 ms latencyCost() counts 102 exchanges, 1632 ms of waiting, on top of 611
    // bytes or about 636 ms on the line: up to 2.27 s for a Get, against 0.74 s at 1 ms. The rule
    // acts on "add", which is why a replug has to follow.
    return problem(QStringLiteral("latency"), timer + QLatin1Char('.'),
        latencyCost(a.latencyTimer)
            + QCoreApplication::translate("PortCheck",
                " zamcfg may not write the file, and the driver has no low-latency "
                "setting of its own: a udev rule sets the timer.")
            + replug(),
        ruleFix(QStringLiteral("71-zamcfg-latency-%1-%2.rules").arg(a.vendorId, a.productId),
            QStringLiteral("ACTION==\"add\", SUBSYSTEM==\"usb-serial\", DRIVER==\"%1\", %2, "
                           "ATTR{latency_timer}=\"1\"")
                .arg(a.driver, idsMatch(a))));
}

// Looks at the node afresh and says yes only if the path no longer leads anywhere. A failure of
// another kind, such as a missing right, does not count as unplugged.
bool nodeGone(const DoctorContext &c, const AdapterInfo &a)
{
    struct stat node
    {
    };
    return ::stat(QFile::encodeName(c.roots.map(a.device)).constData(), &node) != 0
        && (errno == ENOENT || errno == ENOTDIR);
}

} // namespace

CtsReading readCts(const QString &path)
{
    CtsReading reading;
    // O_NONBLOCK keeps open() from waiting for a carrier signal, and O_NOCTTY keeps the port from
    // becoming this process's controlling terminal.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        // Taken before anything else can change errno. failure keeps its default here; only the
        // text goes into the report.
        reading.error = QString::fromLocal8Bit(std::strerror(errno));
        return reading;
    }
    int lines = 0;
    // A pseudo-terminal refuses this request, as does a driver without modem lines. ctsCheck()
    // treats that as fine, unlike a line that was read and found off.
    if (::ioctl(fd, TIOCMGET, &lines) != 0)
        reading.state = CtsState::NoModemLines;
    else
        reading.state = (lines & TIOCM_CTS) ? CtsState::On : CtsState::Off;
    ::close(fd);
    return reading;
}

QList<PortEntry> portsUnder(const SystemRoots &roots)
{
    if (roots.isRunningSystem())
        return listSerialPorts();
    QList<PortEntry> ports;
    const QDir classes(roots.sys + QStringLiteral("/class/tty"));
    for (const QString &name : classes.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        // Most entries of /sys/class/tty are virtual consoles and the like with no driver behind
        // them; this test leaves them out.
        if (QFileInfo::exists(classes.filePath(name) + QStringLiteral("/device/driver"))
            && !phantomPort(roots.sys, name))
            ports.append({ name, QStringLiteral("/dev/") + name });
    }
    // The variable holds paths separated by colons. Each is taken as name and location alike,
    // without a look at whether it exists, so a wrong one shows up later as a port that does not
    // exist.
    const QStringList extra = qEnvironmentVariable("ZAMCFG_EXTRA_PORTS")
                                  .split(QDir::listSeparator(), Qt::SkipEmptyParts);
    for (const QString &path : extra)
        ports.append({ path, path });
    return ports;
}

ProcessList readProcesses(const DoctorContext &context)
{
    ProcessList list;
    const QDir proc(context.roots.proc);
    for (const QString &pidText : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        // Entries of /proc that are not numbers, such as self or sys, turn into 0 and are dropped
        // by the next test together with this process.
        const pid_t pid = pidText.toInt();
        if (pid <= 0 || pid == context.me.pid)
            continue;
        ProcessFiles process;
        process.pid = pid;
        // The kernel ends comm with a newline; without trimming it no comparison with a command
        // name would match.
        process.command = readText(proc.filePath(pidText) + QStringLiteral("/comm")).trimmed();
        const QString fdFolder = proc.filePath(pidText) + QStringLiteral("/fd");
        // Another user's process keeps its descriptors to itself (its name is still seen); one
        // that has just ended is no holder.
        if (::access(QFile::encodeName(fdFolder).constData(), R_OK | X_OK) != 0) {
            // Only a refusal counts as unreadable. Any other error is taken as a process that went
            // away between the listing and this call.
            if (errno != EACCES)
                continue;
            ++list.unreadable;
            // Listed with no files: portHolders() finds nothing in it, but processRunning() still
            // needs its name, for instance to see a ModemManager that runs as root.
            list.processes << process;
            continue;
        }
        const QDir fds(fdFolder);
        // QDir::System is what brings in the descriptors that lead to devices, sockets and pipes.
        // With QDir::Files alone an open serial port would be missing from the list.
        for (const QString &fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
            char target[4096];
            const QByteArray link = QFile::encodeName(fds.filePath(fd));
            // readlink() adds no terminating zero, so the length it returns sets the end of the
            // text. A descriptor closed since the listing gives -1 and is passed over.
            const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
            if (n > 0)
                process.files << QFile::decodeName(QByteArray(target, static_cast<int>(n)));
        }
        list.processes << process;
    }
    return list;
}

namespace doctor {

bool sameDevice(const QString &file, const QString &device)
{
    // The kernel reports the node itself, so device has to be the resolved path, such as
    // /dev/ttyUSB0; a by-id link to the same port would not match.
    return file == device;
}

} // namespace doctor

PortReport checkPort(const DoctorContext &c, const QString &location)
{
    // One walk of the processes serves the whole port.
    if (!c.processes)
        return checkPorts(c, { location }).first();
    PortReport report;
    report.port = location;
    report.adapter = adapterInfo(c.roots, location);
    const AdapterInfo &a = report.adapter;
    if (!a.exists()) {
        report.lines << problem(QStringLiteral("device"),
            QCoreApplication::translate("PortCheck", "%1 does not exist.").arg(location),
            QCoreApplication::translate("PortCheck",
                "There is no port to open: the adapter is unplugged, or named "
                "otherwise now. Plug it in, then list the ports by their names."),
            { QStringLiteral("zamctl ports --long") });
        return report;
    }
    struct stat node
    {
    };
    // The adapter was found a moment ago, so a node missing now was unplugged in between and gets
    // its own wording. Any other error ends the report too, since the checks below need the owner,
    // group and mode.
    if (::stat(QFile::encodeName(c.roots.map(a.device)).constData(), &node) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) {
            doctor::disappeared(report, a.device);
            return report;
        }
        report.lines << problem(QStringLiteral("device"),
            QCoreApplication::translate("PortCheck", "%1 cannot be examined: %2")
                .arg(a.device, QString::fromLocal8Bit(std::strerror(errno))),
            {}, {});
        return report;
    }
    const QList<GroupEntry> groups = readGroups(c.roots);
    QString what = S_ISCHR(node.st_mode)
        ? QCoreApplication::translate("PortCheck", "character device")
        : QStringLiteral("file");
    if (!a.devNumbers.isEmpty())
        what += QLatin1Char(' ') + a.devNumbers;
    report.lines << fine(QStringLiteral("device"),
        QCoreApplication::translate("PortCheck", "%1: %2, owner %3, group %4, mode %5")
            .arg(a.device, what, userName(c.roots, node.st_uid), groupName(groups, node.st_gid),
                modeText(node.st_mode)));
    // Kept apart as well as added to the report, because its verdict decides below whether the
    // port is opened at all.
    const CheckLine access = accessCheck(c, node, a.device, groups);
    report.lines << access;
    if (!a.facts().isEmpty())
        report.lines << fine(QStringLiteral("adapter"), a.facts().join(QStringLiteral("; ")));
    bool held = false;
    report.lines << holdersCheck(c, a, &held);
    // brltty's rules are compared by USB ids, which a port of another kind does not have.
    if (a.usb())
        report.lines << brlttyCheck(c, a);
    if (!a.pseudoTerminal())
        report.lines << modemManagerCheck(c, a);
    // A negative value means the adapter has no latency timer to judge, so the report has no such
    // line.
    if (a.latencyTimer >= 0)
        report.lines << latencyCheck(c, a);
    // Opening is worth trying only with the right to do so and no other holder; otherwise it would
    // repeat a problem already reported or disturb the program using the port.
    if (access.ok && !held) {
        const CtsReading cts = c.cts(c.roots.map(a.device));
        // Unplugged during the check: say so, rather than why the port would not open.
        if (cts.state == CtsState::NotOpened && nodeGone(c, a))
            doctor::disappeared(report, a.device);
        else
            report.lines << ctsCheck(cts, a.pseudoTerminal());
    } else if (nodeGone(c, a)) {
        doctor::disappeared(report, a.device);
    }
    return report;
}
