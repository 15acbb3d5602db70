#pragma once

#include <QString>

// The team's history server and the site note, remembered beside "ComPort". Never a password: an
// address that carries one is refused by the dialog before it gets here.
namespace TeamSettings {

QString historyServer(); // "HistoryServer"; empty: none
void setHistoryServer(const QString &uri);
// "HistoryServerUnverified": the server is a lab's, used without checking who answers
bool historyServerUnverified();
void setHistoryServerUnverified(bool unverified);
QString site(); // "HistorySite": the note the window's entries carry
void setSite(const QString &site);

} // namespace TeamSettings
