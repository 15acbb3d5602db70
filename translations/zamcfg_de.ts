<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AdapterInfo</name>
    <message>
        <source>driver: %1</source>
        <translation>Treiber: %1</translation>
    </message>
    <message>
        <source>USB ids: %1:%2</source>
        <translation>USB-Kennungen: %1:%2</translation>
    </message>
    <message>
        <source>serial number: %1</source>
        <translation>Seriennummer: %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>latency timer: %1 ms</source>
        <translation>Latenz-Timer: %1 ms</translation>
    </message>
    <message>
        <source>in Device Manager: %1</source>
        <translation>im Geräte-Manager: %1</translation>
    </message>
    <message>
        <source>device instance: %1</source>
        <translation>Geräteinstanz: %1</translation>
    </message>
    <message>
        <source>kernel device: %1</source>
        <translation>Kernelgerät: %1</translation>
    </message>
    <message>
        <source>an FTDI chip</source>
        <translation>einem FTDI-Chip</translation>
    </message>
    <message>
        <source>FTDI&apos;s VCP driver (the CDM package on FTDI&apos;s web site)</source>
        <translation>den VCP-Treiber von FTDI (das CDM-Paket auf der Website von FTDI)</translation>
    </message>
    <message>
        <source>a Prolific PL2303</source>
        <translation>einem Prolific PL2303</translation>
    </message>
    <message>
        <source>Prolific&apos;s PL2303 driver (on Prolific&apos;s web site)</source>
        <translation>den PL2303-Treiber von Prolific (auf der Website von Prolific)</translation>
    </message>
    <message>
        <source>a WCH CH340 or CH341</source>
        <translation>einem WCH CH340 oder CH341</translation>
    </message>
    <message>
        <source>WCH&apos;s CH340/CH341 driver (CH341SER, on WCH&apos;s web site)</source>
        <translation>den CH340/CH341-Treiber von WCH (CH341SER, auf der Website von WCH)</translation>
    </message>
    <message>
        <source>a Silicon Labs CP210x</source>
        <translation>einem Silicon Labs CP210x</translation>
    </message>
    <message>
        <source>Silicon Labs&apos; CP210x USB to UART bridge VCP driver (on Silicon Labs&apos; web site)</source>
        <translation>den CP210x-VCP-Treiber (USB-zu-UART-Bridge) von Silicon Labs (auf der Website von Silicon Labs)</translation>
    </message>
    <message>
        <source>a USB CDC serial device</source>
        <translation>einem seriellen USB-CDC-Gerät</translation>
    </message>
    <message>
        <source>Windows&apos; own usbser driver (Windows 10 and later install it by themselves; older Windows needs the adapter maker&apos;s .inf file)</source>
        <translation>den eigenen usbser-Treiber von Windows (Windows 10 und neuer installieren ihn selbst; ältere Windows-Versionen brauchen die .inf-Datei des Adapterherstellers)</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Unknown error</source>
        <translation>Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>BatchWindow</name>
    <message>
        <source>Batch Programming</source>
        <translation>Mehrfachprogrammierung</translation>
    </message>
    <message>
        <source>Settings to send</source>
        <translation>Zu sendende Einstellungen</translation>
    </message>
    <message>
        <source>The settings in the &amp;window</source>
        <translation>Die Einstellungen im &amp;Fenster</translation>
    </message>
    <message>
        <source>Settings &amp;file:</source>
        <translation>Einstellungs&amp;datei:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Du&amp;rchsuchen...</translation>
    </message>
    <message>
        <source>&amp;Ports</source>
        <translation>&amp;Ports</translation>
    </message>
    <message>
        <source>&amp;Verify</source>
        <translation>&amp;Verifizieren</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Starten</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>Anha&amp;lten</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Fortschritt</translation>
    </message>
    <message>
        <source>Last results:</source>
        <translation>Letzte Ergebnisse:</translation>
    </message>
    <message>
        <source>Tick the ports to program on.</source>
        <translation>Markieren Sie die Ports, an denen programmiert werden soll.</translation>
    </message>
    <message>
        <source>Error opening file &apos;%1&apos; for reading</source>
        <translation>Fehler beim Öffnen der Datei „%1“ zum Lesen</translation>
    </message>
    <message>
        <source> No module is written while its backup cannot be kept.</source>
        <translation> Kein Modul wird beschrieben, solange seine Sicherung nicht gespeichert werden kann.</translation>
    </message>
    <message>
        <source>The history could not be used (%1): no module is written while its backup cannot be kept.</source>
        <translation>Der Verlauf konnte nicht benutzt werden (%1): Kein Modul wird beschrieben, solange seine Sicherung nicht gespeichert werden kann.</translation>
    </message>
    <message>
        <source>in use by another batch</source>
        <translation>von einem anderen Programmierlauf belegt</translation>
    </message>
    <message>
        <source>the same port as %1: programmed there</source>
        <translation>derselbe Port wie %1: wird dort programmiert</translation>
    </message>
    <message>
        <source>starting</source>
        <translation>startet</translation>
    </message>
    <message>
        <source>failed: %1; remove the module</source>
        <translation>fehlgeschlagen: %1; Modul abziehen</translation>
    </message>
    <message>
        <source>cannot use the port: </source>
        <translation>Port nicht nutzbar: </translation>
    </message>
    <message>
        <source>
    warning: </source>
        <translation>
    Warnung: </translation>
    </message>
    <message>
        <source>Programmed: %1    Failed: %2</source>
        <translation>Programmiert: %1    Fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>Settings file</source>
        <translation>Einstellungsdatei</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>Require a &amp;label for each module</source>
        <translation>Für jedes Modul ein &amp;Etikett verlangen</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etikett</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Aufträge</translation>
    </message>
    <message>
        <source>Last results</source>
        <translation>Letzte Ergebnisse</translation>
    </message>
    <message>
        <source>The USB socket of an adapter: the same port after a replug into this socket.</source>
        <translation>Die USB-Buchse eines Adapters: derselbe Port nach erneutem Einstecken in diese Buchse.</translation>
    </message>
    <message>
        <source>scan or type</source>
        <translation>scannen oder eingeben</translation>
    </message>
    <message>
        <source>Scan or type the module&apos;s label.</source>
        <translation>Scannen Sie das Etikett des Moduls oder geben Sie es ein.</translation>
    </message>
    <message>
        <source>%1

Write the module on %2 under this label all the same?</source>
        <translation>%1

Das Modul an %2 trotzdem unter diesem Etikett schreiben?</translation>
    </message>
    <message>
        <source>  label: %1</source>
        <translation>  Etikett: %1</translation>
    </message>
    <message>
        <source>module %1 found</source>
        <translation>Modul %1 erkannt</translation>
    </message>
    <message>
        <source>Progress on %1</source>
        <translation>Fortschritt an %1</translation>
    </message>
    <message>
        <source>Label for %1</source>
        <translation>Etikett für %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a name, then what it says</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>ticked</source>
        <translation>angehakt</translation>
    </message>
    <message>
        <source>not ticked</source>
        <translation>nicht angehakt</translation>
    </message>
    <message>
        <source>Write &amp;all addresses</source>
        <translation>&amp;Alle Adressen schreiben</translation>
    </message>
    <message>
        <source>Off: only the addresses the backup found different are written; the verify reads every address back.</source>
        <translation>Aus: Nur die Adressen, die die Sicherung abweichend vorfand, werden geschrieben; die Verifizierung liest jede Adresse zurück.</translation>
    </message>
    <message numerus="yes">
        <source>done, %n setting(s) not sent (see Last results): remove the module</source>
        <translation>
            <numerusform>fertig, %n Einstellung nicht gesendet (siehe Letzte Ergebnisse): Modul abziehen</numerusform>
            <numerusform>fertig, %n Einstellungen nicht gesendet (siehe Letzte Ergebnisse): Modul abziehen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Printer Setup</source>
        <translation>Druckereinrichtung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Check Serial &amp;Ports...</source>
        <translation>Serielle Schnittstellen &amp;prüfen...</translation>
    </message>
</context>
<context>
    <name>HeldPorts</name>
    <message>
        <source>Batch programming is using this port: stop it in the Batch Programming window first.</source>
        <translation>Die Mehrfachprogrammierung benutzt diesen Port: Halten Sie sie zuerst im Fenster Mehrfachprogrammierung an.</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>The help file could not be found. It was looked for here:

%1

Installing zamcfg again puts it back.</source>
        <translation>Die Hilfedatei wurde nicht gefunden. Gesucht wurde hier:

%1

Eine erneute Installation von zamcfg stellt sie wieder her.</translation>
    </message>
    <message>
        <source>No web browser could be started to show the help file %1. Open it in a browser yourself.</source>
        <translation>Es konnte kein Webbrowser gestartet werden, um die Hilfedatei %1 anzuzeigen. Öffnen Sie sie selbst in einem Browser.</translation>
    </message>
</context>
<context>
    <name>HistoryKinds</name>
    <message>
        <source>Get</source>
        <translation>Lesen</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verifizierung</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellung</translation>
    </message>
    <message>
        <source>Relabel</source>
        <translation>Umbenennung</translation>
    </message>
    <message>
        <source>Retire</source>
        <translation>Stilllegung</translation>
    </message>
</context>
<context>
    <name>HistoryServerDialog</name>
    <message>
        <source>History Server</source>
        <translation>Verlaufsserver</translation>
    </message>
    <message>
        <source>The team&apos;s history server, as a PostgreSQL address. Every entry is kept on this computer first and uploaded when the server can be reached. Leave it empty to keep the history on this computer only.</source>
        <translation>Der Verlaufsserver des Teams, als PostgreSQL-Adresse. Jeder Eintrag wird zuerst auf diesem Computer gespeichert und hochgeladen, sobald der Server erreichbar ist. Leer lassen, um den Verlauf nur auf diesem Computer zu führen.</translation>
    </message>
    <message>
        <source>from %1, PGPASSWORD or a service file</source>
        <translation>aus %1, PGPASSWORD oder einer Service-Datei</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Server:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Passwort:</translation>
    </message>
    <message>
        <source>The password is used until the program ends and is never stored.</source>
        <translation>Das Passwort gilt bis zum Programmende und wird nie gespeichert.</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>Verbindung &amp;testen</translation>
    </message>
    <message>
        <source>The address holds a password, and the settings never keep one. Put it in %1, or type it in the Password box for this run.</source>
        <translation>Die Adresse enthält ein Passwort, und die Einstellungen speichern nie eines. Tragen Sie es in %1 ein oder geben Sie es für diesen Lauf im Feld Passwort ein.</translation>
    </message>
    <message>
        <source>No server: the history stays on this computer.</source>
        <translation>Kein Server: Der Verlauf bleibt auf diesem Computer.</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Verbindung zu %1 wird hergestellt...</translation>
    </message>
    <message>
        <source>Connection test</source>
        <translation>Verbindungstest</translation>
    </message>
    <message>
        <source>&amp;Lab server: use it without checking that it is the team&apos;s</source>
        <translation>&amp;Laborserver: verwenden, ohne zu prüfen, ob es der des Teams ist</translation>
    </message>
    <message>
        <source>The address does not check the server&apos;s certificate, so any computer that answers there would get the password and the history. Add sslmode=verify-full and sslrootcert naming the company&apos;s CA file; for a lab&apos;s server only, tick &quot;Lab server&quot;.</source>
        <translation>Mit dieser Adresse wird das Zertifikat des Servers nicht geprüft, daher bekäme jeder Computer, der dort antwortet, das Passwort und den Verlauf. Ergänzen Sie sslmode=verify-full und sslrootcert mit der CA-Datei der Firma; nur für einen Laborserver „Laborserver“ ankreuzen.</translation>
    </message>
    <message>
        <source>The history server is used without checking that it is the team&apos;s: the password and the history go to whichever computer answers at the address. Use this for a lab&apos;s server only.</source>
        <translation>Der Verlaufsserver wird verwendet, ohne zu prüfen, ob es der des Teams ist: Passwort und Verlauf gehen an den Computer, der unter der Adresse antwortet. Nur für einen Laborserver.</translation>
    </message>
</context>
<context>
    <name>HistoryText</name>
    <message>
        <source>interrupted: the module may hold part of it</source>
        <translation>unterbrochen: Das Modul enthält womöglich nur einen Teil davon</translation>
    </message>
    <message>
        <source>Sending</source>
        <translation>Wird gesendet</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Angehalten</translation>
    </message>
    <message>
        <source>Stopped at mem %1</source>
        <translation>Angehalten bei Adr. %1</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Nicht gesendet</translation>
    </message>
    <message>
        <source>No reply</source>
        <translation>Keine Antwort</translation>
    </message>
    <message>
        <source>Port not opened</source>
        <translation>Port nicht geöffnet</translation>
    </message>
    <message>
        <source> at identify</source>
        <translation> bei der Identifizierung</translation>
    </message>
    <message>
        <source> at mem %1</source>
        <translation> bei Adr. %1</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 Tage</translation>
    </message>
    <message>
        <source>%1 h</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>%1 min</source>
        <translation>%1 min</translation>
    </message>
    <message>
        <source>clock off by %1</source>
        <translation>Uhr weicht um %1 ab</translation>
    </message>
    <message>
        <source>unknown since partial Restore</source>
        <translation>unbekannt seit unvollständiger Wiederherstellung</translation>
    </message>
    <message>
        <source>unknown since partial Send</source>
        <translation>unbekannt seit unvollständigem Senden</translation>
    </message>
    <message>
        <source>unknown since partial Restore at %1</source>
        <translation>unbekannt seit unvollständiger Wiederherstellung bei %1</translation>
    </message>
    <message>
        <source>unknown since partial Send at %1</source>
        <translation>unbekannt seit unvollständigem Senden bei %1</translation>
    </message>
    <message>
        <source>Relabelled from &quot;%1&quot;</source>
        <translation>Umbenannt von &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Retired</source>
        <translation>Stillgelegt</translation>
    </message>
    <message>
        <source>Relabelled to &quot;%1&quot;</source>
        <translation>Umbenannt in &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>The window</source>
        <translation>Das Fenster</translation>
    </message>
    <message>
        <source>Entry %1: %2 %3 on %4, %5</source>
        <translation>Eintrag %1: %2 %3 an %4, %5</translation>
    </message>
    <message>
        <source>not identified</source>
        <translation>nicht identifiziert</translation>
    </message>
    <message>
        <source>, site %1</source>
        <translation>, Standort %1</translation>
    </message>
    <message>
        <source>The settings of entry %1 sent back.</source>
        <translation>Die Einstellungen von Eintrag %1 wurden zurückgesendet.</translation>
    </message>
    <message>
        <source>Its backup is entry %1: Restore Backup sends it back to the module.</source>
        <translation>Seine Sicherung ist Eintrag %1: „Sicherung wiederherstellen“ sendet sie an das Modul zurück.</translation>
    </message>
    <message>
        <source>Stopped before the read back ended: the module was not verified.</source>
        <translation>Vor Ende des Rücklesens angehalten: Das Modul wurde nicht verifiziert.</translation>
    </message>
    <message>
        <source>Every address read back as sent.</source>
        <translation>Jede Adresse wurde wie gesendet zurückgelesen.</translation>
    </message>
    <message>
        <source>Read back differently: mem %1.</source>
        <translation>Abweichend zurückgelesen: Adr. %1.</translation>
    </message>
    <message>
        <source>It holds no complete settings: the transfer ended early.</source>
        <translation>Er enthält keine vollständigen Einstellungen: Die Übertragung endete vorzeitig.</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Verlauf</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>All ports</source>
        <translation>Alle Ports</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Art:</translation>
    </message>
    <message>
        <source>All kinds</source>
        <translation>Alle Arten</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Text:</translation>
    </message>
    <message>
        <source>user, host, site, program or port</source>
        <translation>Benutzer, Rechner, Standort, Programm oder Port</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programm</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Rechner</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Server</translation>
    </message>
    <message>
        <source>Uploaded By</source>
        <translation>Hochgeladen von</translation>
    </message>
    <message>
        <source>S&amp;ite of new entries:</source>
        <translation>&amp;Standort neuer Einträge:</translation>
    </message>
    <message>
        <source>where the work is done, e.g. Depot North, door 3</source>
        <translation>wo gearbeitet wird, z. B. Depot Nord, Tür 3</translation>
    </message>
    <message>
        <source>Load into Window</source>
        <translation>In das Fenster laden</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Send to Module</source>
        <translation>An das Modul senden</translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation>Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>Send the backup taken before the interrupted Send back to the module</source>
        <translation>Die vor dem unterbrochenen Senden erstellte Sicherung zurück an das Modul senden</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>the server</source>
        <translation>dem Server</translation>
    </message>
    <message>
        <source>Loading the team&apos;s entries from %1...</source>
        <translation>Einträge des Teams werden von %1 geladen...</translation>
    </message>
    <message>
        <source>The settings the main window holds now</source>
        <translation>Die Einstellungen, die das Hauptfenster jetzt enthält</translation>
    </message>
    <message>
        <source>not uploaded</source>
        <translation>nicht hochgeladen</translation>
    </message>
    <message>
        <source>Select one entry, or two to compare them.</source>
        <translation>Wählen Sie einen Eintrag oder zwei, um sie zu vergleichen.</translation>
    </message>
    <message>
        <source>Select an entry to see its settings; two, or one and the window, to see where they differ.</source>
        <translation>Wählen Sie einen Eintrag, um seine Einstellungen zu sehen; zwei, oder einen und das Fenster, um die Unterschiede zu sehen.</translation>
    </message>
    <message>
        <source>The settings the main window holds now.</source>
        <translation>Die Einstellungen, die das Hauptfenster jetzt enthält.</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>%1 holds no complete settings to compare.</source>
        <translation>%1 enthält keine vollständigen Einstellungen zum Vergleichen.</translation>
    </message>
    <message>
        <source>%1 and %2: no setting differs.</source>
        <translation>%1 und %2: Keine Einstellung unterscheidet sich.</translation>
    </message>
    <message>
        <source>%1 and %2: %3 of the settings differ.</source>
        <translation>%1 und %2: %3 der Einstellungen unterscheiden sich.</translation>
    </message>
    <message>
        <source>The backup %1 holds no complete settings.</source>
        <translation>Die Sicherung %1 enthält keine vollständigen Einstellungen.</translation>
    </message>
    <message>
        <source>Send the settings of %1 (%2) to the module on %3?</source>
        <translation>Die Einstellungen von %1 (%2) an das Modul an %3 senden?</translation>
    </message>
    <message>
        <source>

The module&apos;s present settings are backed up first.</source>
        <translation>

Die aktuellen Einstellungen des Moduls werden zuerst gesichert.</translation>
    </message>
    <message>
        <source>

The module&apos;s present settings are not backed up first.</source>
        <translation>

Die aktuellen Einstellungen des Moduls werden vorher nicht gesichert.</translation>
    </message>
    <message>
        <source>Module %1%6; recorded by %2, %3 on %4%5</source>
        <translation>Modul %1%6; aufgezeichnet von %2, %3 an %4%5</translation>
    </message>
    <message>
        <source>&amp;Label:</source>
        <translation>&amp;Etikett:</translation>
    </message>
    <message>
        <source>one module, any case</source>
        <translation>ein Modul, Groß-/Kleinschreibung egal</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etikett</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Modules</source>
        <translation>&amp;Module</translation>
    </message>
    <message>
        <source>Each labelled module with its latest known settings</source>
        <translation>Jedes Modul mit Etikett und seinen zuletzt bekannten Einstellungen</translation>
    </message>
    <message>
        <source>Compare Modules with Settings File...</source>
        <translation>Module mit Einstellungsdatei vergleichen...</translation>
    </message>
    <message>
        <source>Clear Text Filter</source>
        <translation>Textfilter leeren</translation>
    </message>
    <message>
        <source>Clear Label Filter</source>
        <translation>Etikettfilter leeren</translation>
    </message>
    <message>
        <source>Nothing written: every address already held its value.</source>
        <translation>Nichts geschrieben: Jede Adresse hatte ihren Wert bereits.</translation>
    </message>
    <message>
        <source>Written: mem %1; every other address already held its value.</source>
        <translation>Geschrieben: Adr. %1; jede andere Adresse hatte ihren Wert bereits.</translation>
    </message>
</context>
<context>
    <name>JobText</name>
    <message>
        <source>identify</source>
        <translation>Identifizierung</translation>
    </message>
    <message>
        <source>backup</source>
        <translation>Sicherung</translation>
    </message>
    <message>
        <source>send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>verify</source>
        <translation>Verifizierung</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>angehalten</translation>
    </message>
    <message>
        <source>cannot open the port</source>
        <translation>Port kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>waiting for a module</source>
        <translation>wartet auf ein Modul</translation>
    </message>
    <message>
        <source>identifying</source>
        <translation>wird identifiziert</translation>
    </message>
    <message>
        <source>backing up</source>
        <translation>wird gesichert</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>wird programmiert</translation>
    </message>
    <message>
        <source>verifying</source>
        <translation>wird verifiziert</translation>
    </message>
    <message>
        <source>done: remove the module</source>
        <translation>fertig: Modul abziehen</translation>
    </message>
    <message>
        <source>failed: remove the module</source>
        <translation>fehlgeschlagen: Modul abziehen</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>verify mismatch at </source>
        <translation>Abweichung beim Verifizieren bei </translation>
    </message>
    <message>
        <source>not written: the backup could not be kept: </source>
        <translation>nicht geschrieben: Die Sicherung konnte nicht gespeichert werden: </translation>
    </message>
    <message>
        <source>incomplete at </source>
        <translation>unvollständig bei </translation>
    </message>
    <message>
        <source>stopped before writing</source>
        <translation>vor dem Schreiben angehalten</translation>
    </message>
    <message>
        <source>sent, not verified</source>
        <translation>gesendet, nicht verifiziert</translation>
    </message>
    <message>
        <source>scan the module&apos;s label</source>
        <translation>Etikett des Moduls scannen</translation>
    </message>
    <message>
        <source>not written: </source>
        <translation>nicht geschrieben: </translation>
    </message>
    <message>
        <source>already set; verified</source>
        <translation>bereits eingestellt; verifiziert</translation>
    </message>
    <message>
        <source>ok, %1 of %2 written</source>
        <translation>ok, %1 von %2 geschrieben</translation>
    </message>
</context>
<context>
    <name>LabelBook</name>
    <message>
        <source>&quot;%1&quot; was already given to a module in this run (on %2).</source>
        <translation>„%1“ wurde in diesem Programmierlauf schon einem Modul zugewiesen (an %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already in the history for a module%2: entry #%3 of %4 on %5.</source>
        <translation>„%1“ steht schon im Verlauf für ein Modul%2: Eintrag #%3 vom %4 an %5.</translation>
    </message>
    <message>
        <source> of site &quot;%1&quot;</source>
        <translation> des Standorts „%1“</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already in the team&apos;s history for a module%2: recorded on the computer %3 on %4 at %5.</source>
        <translation>„%1“ steht schon im Verlauf des Teams für ein Modul%2: aufgezeichnet auf dem Rechner %3 am %4 an %5.</translation>
    </message>
</context>
<context>
    <name>LinkMessage</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Ensure Link 1 is off, ZAM is in program mode and correct COM port is selected.</source>
        <translation>Stellen Sie sicher, dass Link 1 offen ist, das ZAM im Programmiermodus ist und der richtige COM-Port gewählt ist.</translation>
    </message>
    <message>
        <source>Could not send request to ZAM.</source>
        <translation>Anfrage konnte nicht an das ZAM gesendet werden.</translation>
    </message>
    <message>
        <source>Could not read data from ZAM.</source>
        <translation>Daten konnten nicht vom ZAM gelesen werden.</translation>
    </message>
    <message>
        <source>Communications Error</source>
        <translation>Kommunikationsfehler</translation>
    </message>
    <message>
        <source>Unable to open %1.

Port may be in use by another program.</source>
        <translation>%1 kann nicht geöffnet werden.

Der Port wird möglicherweise von einem anderen Programm benutzt.</translation>
    </message>
</context>
<context>
    <name>ModulesWindow</name>
    <message>
        <source> (by %1)</source>
        <translation> (von %1)</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Site &amp;Code:</source>
        <translation>Anlagen&amp;code:</translation>
    </message>
    <message>
        <source>any (the Site Code setting, mem 020-023)</source>
        <translation>beliebig (die Einstellung Anlagencode, Adr. 020-023)</translation>
    </message>
    <message>
        <source>&amp;All Modules</source>
        <translation>&amp;Alle Module</translation>
    </message>
    <message>
        <source>Compare Modules with Settings &amp;File...</source>
        <translation>Module mit Einstellungs&amp;datei vergleichen...</translation>
    </message>
    <message>
        <source>Show the Module&apos;s &amp;Entries</source>
        <translation>&amp;Einträge des Moduls zeigen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Error opening file &apos;%1&apos; for reading</source>
        <translation>Fehler beim Öffnen der Datei „%1“ zum Lesen</translation>
    </message>
    <message>
        <source>%1 of %2 labelled module(s) differ from %3.</source>
        <translation>%1 von %2 Modul(en) mit Etikett weichen von %3 ab.</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etikett</translation>
    </message>
    <message>
        <source>Site Code</source>
        <translation>Anlagencode</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Quelle</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Eintrag</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Wann</translation>
    </message>
    <message>
        <source>By</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>Differing Settings</source>
        <translation>Abweichende Einstellungen</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Einstellung</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Modul</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Wert</translation>
    </message>
    <message>
        <source>the server</source>
        <translation>dem Server</translation>
    </message>
    <message>
        <source>Loading the team&apos;s modules from %1...</source>
        <translation>Module des Teams werden von %1 geladen...</translation>
    </message>
    <message>
        <source>Clear Site Code</source>
        <translation>Anlagencode leeren</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Relabel Module...</source>
        <translation>Modul &amp;umbenennen...</translation>
    </message>
    <message>
        <source>Re&amp;tire Module</source>
        <translation>Modul &amp;stilllegen</translation>
    </message>
    <message>
        <source>Relabel Module</source>
        <translation>Modul umbenennen</translation>
    </message>
    <message>
        <source>The module&apos;s new label (now &quot;%1&quot;):</source>
        <translation>Neues Etikett des Moduls (bisher &quot;%1&quot;):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already names a module; retire it first.</source>
        <translation>&quot;%1&quot; bezeichnet bereits ein Modul; legen Sie es zuerst still.</translation>
    </message>
    <message>
        <source>Take &quot;%1&quot; off the list of modules? Its entries stay in the history.</source>
        <translation>&quot;%1&quot; von der Modulliste nehmen? Seine Einträge bleiben im Verlauf.</translation>
    </message>
    <message>
        <source>%1 labelled module(s), each with its latest known settings (from its latest Get, backup, Send or read back).</source>
        <translation>%1 Modul(e) mit Etikett, jedes mit seinen zuletzt bekannten Einstellungen (vom letzten Lesen, Sichern, Senden oder Rücklesen).</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Standort</translation>
    </message>
</context>
<context>
    <name>OpenFailure</name>
    <message>
        <source>Permission denied: %1 belongs to the group &quot;%2&quot;. Ask for membership of that group, then log in again.</source>
        <translation>Zugriff verweigert: %1 gehört der Gruppe „%2“. Lassen Sie sich in diese Gruppe aufnehmen und melden Sie sich dann neu an.</translation>
    </message>
    <message>
        <source>The device %1 is busy: it is in use by another program. Close that program, then try again (zamctl doctor %1 names it).</source>
        <translation>Das Gerät %1 ist belegt: Ein anderes Programm benutzt es. Schließen Sie dieses Programm und versuchen Sie es dann erneut (zamctl doctor %1 nennt es).</translation>
    </message>
    <message>
        <source>There is no port %1 on this computer: the adapter may be unplugged, or Windows may have given it another COM number.</source>
        <translation>Auf diesem Computer gibt es keinen Port %1: Der Adapter ist vielleicht nicht eingesteckt, oder Windows hat ihm eine andere COM-Nummer gegeben.</translation>
    </message>
    <message>
        <source>The device %1 does not exist: the adapter may be unplugged.</source>
        <translation>Das Gerät %1 ist nicht vorhanden: Der Adapter ist vielleicht nicht eingesteckt.</translation>
    </message>
    <message>
        <source>The device %1 cannot be examined: %2</source>
        <translation>Das Gerät %1 kann nicht untersucht werden: %2</translation>
    </message>
    <message>
        <source>The port %1 is busy: another program is using it. Close that program, then try again.</source>
        <translation>Der Port %1 ist belegt: Ein anderes Programm benutzt ihn. Schließen Sie dieses Programm und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The device %1 is busy: another program is using it (%2).</source>
        <translation>Das Gerät %1 ist belegt: Ein anderes Programm benutzt es (%2).</translation>
    </message>
</context>
<context>
    <name>PortCheck</name>
    <message>
        <source>device</source>
        <translation>Gerät</translation>
    </message>
    <message>
        <source>access</source>
        <translation>Zugriff</translation>
    </message>
    <message>
        <source>adapter</source>
        <translation>Adapter</translation>
    </message>
    <message>
        <source>driver</source>
        <translation>Treiber</translation>
    </message>
    <message>
        <source>holders</source>
        <translation>Belegung</translation>
    </message>
    <message>
        <source>brltty</source>
        <translation>brltty</translation>
    </message>
    <message>
        <source>modemmanager</source>
        <translation>modemmanager</translation>
    </message>
    <message>
        <source>latency</source>
        <translation>Latenz</translation>
    </message>
    <message>
        <source>cts</source>
        <translation>CTS</translation>
    </message>
    <message>
        <source>Each reply waits in the adapter until the timer runs out. A Get is %1 exchanges (the probe, the identify request and %2 reads, %3 bytes: %4 on the line at 9600 bit/s); at %5 ms each reply adds up to %5 ms: up to %6 in all, against %7 at 1 ms. A Send is %1 exchanges too (%8 bytes, %9 on the line): up to %10 against %11, and its backup Get before it costs the same again.</source>
        <translation>Jede Antwort wartet im Adapter, bis der Timer abläuft. Ein Lesen umfasst %1 Austausche (die Probe, die Identifizierungsanfrage und %2 Lesevorgänge, %3 Bytes: %4 auf der Leitung bei 9600 bit/s); bei %5 ms kommen zu jeder Antwort bis zu %5 ms hinzu: insgesamt bis zu %6, gegenüber %7 bei 1 ms. Ein Senden umfasst ebenfalls %1 Austausche (%8 Bytes, %9 auf der Leitung): bis zu %10 gegenüber %11, und das Lesen für die Sicherung davor kostet noch einmal so viel.</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>PROBLEM</source>
        <translation>PROBLEM</translation>
    </message>
    <message>
        <source>why:</source>
        <translation>warum:</translation>
    </message>
    <message>
        <source>fix:</source>
        <translation>Abhilfe:</translation>
    </message>
    <message>
        <source>%1 disappeared while it was checked.</source>
        <translation>%1 ist während der Prüfung verschwunden.</translation>
    </message>
    <message>
        <source>The adapter was unplugged, or its driver let it go, during the check: what was found before that no longer holds. Plug it in and check again.</source>
        <translation>Der Adapter wurde während der Prüfung abgezogen, oder sein Treiber hat ihn freigegeben: Was vorher gefunden wurde, gilt nicht mehr. Stecken Sie ihn ein und prüfen Sie erneut.</translation>
    </message>
    <message>
        <source>CTS is on: something powered is on the line (a module in program mode asserts it).</source>
        <translation>CTS ist an: An der Leitung hängt etwas mit Strom (ein Modul im Programmiermodus setzt CTS).</translation>
    </message>
    <message>
        <source>a pseudo-terminal has no CTS line; not checked.</source>
        <translation>ein Pseudo-Terminal hat keine CTS-Leitung; nicht geprüft.</translation>
    </message>
    <message>
        <source>the driver reports no modem lines; CTS not checked.</source>
        <translation>der Treiber meldet keine Modemleitungen; CTS nicht geprüft.</translation>
    </message>
    <message>
        <source>could not open it to read CTS: %1</source>
        <translation>konnte zum Lesen von CTS nicht geöffnet werden: %1</translation>
    </message>
    <message>
        <source>What stops this check stops a Get and a Send too.</source>
        <translation>Was diese Prüfung verhindert, verhindert auch Lesen und Senden.</translation>
    </message>
    <message>
        <source>CTS is off.</source>
        <translation>CTS ist aus.</translation>
    </message>
    <message>
        <source>The module sends nothing and takes nothing while CTS is off: every Get and Send ends with &quot;Could not send request to ZAM.&quot; Check that the module is powered, that the cable is plugged into the module&apos;s RS-232 socket, and that it carries RTS and CTS (a three-wire cable does not).</source>
        <translation>Solange CTS aus ist, sendet das Modul nichts und nimmt nichts an: Jedes Lesen und Senden endet mit „Anfrage konnte nicht an das ZAM gesendet werden.“ Prüfen Sie, ob das Modul Strom hat, ob das Kabel in der RS-232-Buchse des Moduls steckt und ob es RTS und CTS führt (ein dreiadriges Kabel tut das nicht).</translation>
    </message>
    <message>
        <source> Then unplug the adapter and plug it in again.</source>
        <translation> Ziehen Sie dann den Adapter ab und stecken Sie ihn wieder ein.</translation>
    </message>
    <message>
        <source>%1 may open it (the device&apos;s access list allows it, as udev gives it to the user at the seat).</source>
        <translation>%1 darf es öffnen (die Zugriffsliste des Geräts erlaubt es, wie udev es dem Benutzer am Arbeitsplatz gibt).</translation>
    </message>
    <message>
        <source>%1 may open it.</source>
        <translation>%1 darf es öffnen.</translation>
    </message>
    <message>
        <source>zamcfg opens the port to read and write; without that right every Get and Send ends with &quot;Unable to open&quot;.</source>
        <translation>zamcfg öffnet den Port zum Lesen und Schreiben; ohne dieses Recht endet jedes Lesen und Senden mit „kann nicht geöffnet werden“.</translation>
    </message>
    <message>
        <source>%1 may not open it: the group %2 has no read and write right on it.</source>
        <translation>%1 darf es nicht öffnen: Die Gruppe %2 hat kein Lese- und Schreibrecht darauf.</translation>
    </message>
    <message>
        <source> The change lasts until the next plug; a udev rule with MODE=&quot;0660&quot; keeps it.</source>
        <translation> Die Änderung hält bis zum nächsten Einstecken; eine udev-Regel mit MODE=&quot;0660&quot; macht sie dauerhaft.</translation>
    </message>
    <message>
        <source>%1 may not open it: only its owner may.</source>
        <translation>%1 darf es nicht öffnen: Nur sein Eigentümer darf das.</translation>
    </message>
    <message>
        <source> The change lasts until the next plug; a udev rule with GROUP=&quot;dialout&quot;, MODE=&quot;0660&quot; keeps it.</source>
        <translation> Die Änderung hält bis zum nächsten Einstecken; eine udev-Regel mit GROUP=&quot;dialout&quot;, MODE=&quot;0660&quot; macht sie dauerhaft.</translation>
    </message>
    <message>
        <source>%1 is in the group %2, but not in this login session yet.</source>
        <translation>%1 ist in der Gruppe %2, aber in dieser Anmeldesitzung noch nicht.</translation>
    </message>
    <message>
        <source> A group joined takes effect at the next login: log out and in again, or give it to this terminal only with newgrp.</source>
        <translation> Eine neue Gruppe gilt erst ab der nächsten Anmeldung: Melden Sie sich ab und wieder an, oder geben Sie sie mit newgrp nur diesem Terminal.</translation>
    </message>
    <message>
        <source>%1 may not open it: not in the group %2.</source>
        <translation>%1 darf es nicht öffnen: nicht in der Gruppe %2.</translation>
    </message>
    <message>
        <source> After joining the group, log out and in again.</source>
        <translation> Melden Sie sich nach dem Beitritt zur Gruppe ab und wieder an.</translation>
    </message>
    <message>
        <source>ModemManager, which probes every new modem-like port</source>
        <translation>ModemManager, der jeden neuen modemartigen Port abtastet</translation>
    </message>
    <message>
        <source>brltty, the braille display daemon</source>
        <translation>brltty, der Dienst für Braillezeilen</translation>
    </message>
    <message>
        <source>a terminal program</source>
        <translation>ein Terminalprogramm</translation>
    </message>
    <message>
        <source>another zamcfg or zamctl</source>
        <translation>ein anderes zamcfg oder zamctl</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>ein anderes Programm</translation>
    </message>
    <message>
        <source>no other process has it open.</source>
        <translation>kein anderer Prozess hat es geöffnet.</translation>
    </message>
    <message>
        <source>only the virtual module %1 has it open.</source>
        <translation>nur das virtuelle Modul %1 hat es geöffnet.</translation>
    </message>
    <message>
        <source> (Processes of other users, %1, could not be looked into; run as root to see them.)</source>
        <translation> (Prozesse anderer Benutzer, %1, konnten nicht untersucht werden; als root ausgeführt sind sie zu sehen.)</translation>
    </message>
    <message>
        <source> The modemmanager line gives the rule that keeps ModemManager away for good; stopping it lasts until the next start.</source>
        <translation> Die Zeile modemmanager nennt die Regel, die ModemManager dauerhaft fernhält; das Anhalten hält nur bis zum nächsten Start.</translation>
    </message>
    <message>
        <source> The brltty line says how to keep brltty away for good; stopping it lasts until the next start.</source>
        <translation> Die Zeile brltty sagt, wie brltty dauerhaft ferngehalten wird; das Anhalten hält nur bis zum nächsten Start.</translation>
    </message>
    <message>
        <source> Close %1 (pid %2), or end it.</source>
        <translation> Schließen Sie %1 (PID %2) oder beenden Sie es.</translation>
    </message>
    <message>
        <source>held open by %1.</source>
        <translation>geöffnet von %1.</translation>
    </message>
    <message>
        <source>zamcfg opens the port alone; while another program has it, opening fails or its bytes get mixed into the module&apos;s replies.</source>
        <translation>zamcfg öffnet den Port allein; solange ein anderes Programm ihn hat, schlägt das Öffnen fehl, oder dessen Bytes mischen sich in die Antworten des Moduls.</translation>
    </message>
    <message>
        <source>brltty&apos;s rules are not installed.</source>
        <translation>Die Regeln von brltty sind nicht installiert.</translation>
    </message>
    <message>
        <source>brltty&apos;s rules are masked.</source>
        <translation>Die Regeln von brltty sind maskiert.</translation>
    </message>
    <message>
        <source>brltty is installed and its rules (%1) claim adapters with this chip (%2:%3).</source>
        <translation>brltty ist installiert, und seine Regeln (%1) beanspruchen Adapter mit diesem Chip (%2:%3).</translation>
    </message>
    <message>
        <source>brltty takes such an adapter for a braille display when it is plugged in, holds it or makes the port vanish: the module cannot be reached. The commands mask its rules, which keeps a braille display working; without one, removing brltty (sudo apt remove brltty) does it too.</source>
        <translation>brltty hält einen solchen Adapter beim Einstecken für eine Braillezeile, belegt ihn oder lässt den Port verschwinden: Das Modul ist nicht erreichbar. Die Befehle maskieren seine Regeln, sodass eine Braillezeile weiter funktioniert; ohne Braillezeile genügt es auch, brltty zu entfernen (sudo apt remove brltty).</translation>
    </message>
    <message>
        <source>brltty is installed, but its rules leave this adapter alone.</source>
        <translation>brltty ist installiert, aber seine Regeln lassen diesen Adapter in Ruhe.</translation>
    </message>
    <message>
        <source>ModemManager is not running.</source>
        <translation>ModemManager läuft nicht.</translation>
    </message>
    <message>
        <source>ModemManager is running; it leaves ports like this one alone.</source>
        <translation>ModemManager läuft; Ports wie diesen lässt er in Ruhe.</translation>
    </message>
    <message>
        <source>ModemManager is running; a udev rule tells it to leave this port alone.</source>
        <translation>ModemManager läuft; eine udev-Regel sagt ihm, diesen Port in Ruhe zu lassen.</translation>
    </message>
    <message>
        <source>ModemManager is running and no rule tells it to leave this port alone.</source>
        <translation>ModemManager läuft, und keine Regel sagt ihm, diesen Port in Ruhe zu lassen.</translation>
    </message>
    <message>
        <source>It opens every new ttyUSB and ttyACM port for some seconds and sends AT commands: the module may take them for requests, and zamcfg cannot open the port meanwhile.</source>
        <translation>Er öffnet jeden neuen ttyUSB- und ttyACM-Port für einige Sekunden und sendet AT-Befehle: Das Modul kann sie für Anfragen halten, und zamcfg kann den Port währenddessen nicht öffnen.</translation>
    </message>
    <message>
        <source>latency timer %1 ms: replies come at once.</source>
        <translation>Latenz-Timer %1 ms: Antworten kommen sofort.</translation>
    </message>
    <message>
        <source>latency timer %1 ms (%2)</source>
        <translation>Latenz-Timer %1 ms (%2)</translation>
    </message>
    <message>
        <source>: zamcfg sets the driver&apos;s low-latency flag when it opens the port, which runs the adapter at 1 ms until it closes.</source>
        <translation>: zamcfg setzt beim Öffnen des Ports das Low-Latency-Flag des Treibers, das den Adapter bis zum Schließen mit 1 ms betreibt.</translation>
    </message>
    <message>
        <source>: zamcfg sets it to 1 ms when it opens the port, and puts it back at close.</source>
        <translation>: zamcfg setzt ihn beim Öffnen des Ports auf 1 ms und stellt ihn beim Schließen zurück.</translation>
    </message>
    <message>
        <source> zamcfg may not write the file, and the driver has no low-latency setting of its own: a udev rule sets the timer.</source>
        <translation> zamcfg darf die Datei nicht schreiben, und der Treiber hat keine eigene Low-Latency-Einstellung: Eine udev-Regel setzt den Timer.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 ist nicht vorhanden.</translation>
    </message>
    <message>
        <source>There is no port to open: the adapter is unplugged, or named otherwise now. Plug it in, then list the ports by their names.</source>
        <translation>Es gibt keinen Port zum Öffnen: Der Adapter ist nicht eingesteckt oder heißt jetzt anders. Stecken Sie ihn ein und lassen Sie dann die Ports mit ihren Namen auflisten.</translation>
    </message>
    <message>
        <source>%1 cannot be examined: %2</source>
        <translation>%1 kann nicht untersucht werden: %2</translation>
    </message>
    <message>
        <source>character device</source>
        <translation>zeichenorientiertes Gerät</translation>
    </message>
    <message>
        <source>%1: %2, owner %3, group %4, mode %5</source>
        <translation>%1: %2, Eigentümer %3, Gruppe %4, Modus %5</translation>
    </message>
    <message>
        <source>the device is not configured correctly</source>
        <translation>das Gerät ist nicht richtig konfiguriert</translation>
    </message>
    <message>
        <source>the device cannot start</source>
        <translation>das Gerät kann nicht gestartet werden</translation>
    </message>
    <message>
        <source>its driver must be reinstalled</source>
        <translation>sein Treiber muss neu installiert werden</translation>
    </message>
    <message>
        <source>the device is disabled</source>
        <translation>das Gerät ist deaktiviert</translation>
    </message>
    <message>
        <source>the drivers for this device are not installed</source>
        <translation>die Treiber für dieses Gerät sind nicht installiert</translation>
    </message>
    <message>
        <source>Windows cannot load its driver</source>
        <translation>Windows kann seinen Treiber nicht laden</translation>
    </message>
    <message>
        <source>its driver is missing or damaged</source>
        <translation>sein Treiber fehlt oder ist beschädigt</translation>
    </message>
    <message>
        <source>Windows stopped it because it reported problems</source>
        <translation>Windows hat es angehalten, weil es Probleme gemeldet hat</translation>
    </message>
    <message>
        <source>Windows cannot verify its driver&apos;s signature</source>
        <translation>Windows kann die Signatur seines Treibers nicht verifizieren</translation>
    </message>
    <message>
        <source>the adapter</source>
        <translation>der Adapter</translation>
    </message>
    <message>
        <source>the port %1</source>
        <translation>der Port %1</translation>
    </message>
    <message>
        <source>its driver (%1) is installed and Windows reports no problem with it.</source>
        <translation>sein Treiber (%1) ist installiert, und Windows meldet kein Problem damit.</translation>
    </message>
    <message>
        <source>a USB serial adapter</source>
        <translation>ein USB-Seriell-Adapter</translation>
    </message>
    <message>
        <source>the driver of the adapter&apos;s maker</source>
        <translation>den Treiber des Adapterherstellers</translation>
    </message>
    <message>
        <source>then unplug the adapter and plug it in again: Device Manager lists it under Ports (COM &amp; LPT) with its COM name</source>
        <translation>ziehen Sie dann den Adapter ab und stecken Sie ihn wieder ein: Der Geräte-Manager führt ihn unter Anschlüsse (COM &amp; LPT) mit seinem COM-Namen</translation>
    </message>
    <message>
        <source>Without a working driver Windows makes no COM port of the adapter: no program can reach the module through it.</source>
        <translation>Ohne funktionierenden Treiber macht Windows aus dem Adapter keinen COM-Port: Kein Programm erreicht das Modul darüber.</translation>
    </message>
    <message>
        <source>Windows keeps a record of %1 that has no driver, and so no COM port; whether it is plugged in now, Windows did not say.</source>
        <translation>Windows führt einen Eintrag ohne Treiber und daher ohne COM-Port: %1; ob er jetzt eingesteckt ist, hat Windows nicht gesagt.</translation>
    </message>
    <message>
        <source>%1 is plugged in, but Windows has no driver for it: it has no COM port.</source>
        <translation>%1 ist eingesteckt, aber Windows hat keinen Treiber dafür: Er hat keinen COM-Port.</translation>
    </message>
    <message>
        <source>Device Manager &gt; Other devices &gt; %1 &gt; Update driver &gt; Search automatically for drivers</source>
        <translation>Geräte-Manager &gt; Andere Geräte &gt; %1 &gt; Treiber aktualisieren &gt; Automatisch nach Treibern suchen</translation>
    </message>
    <message>
        <source>let Windows install %1: %2</source>
        <translation>Windows %1 installieren lassen: %2</translation>
    </message>
    <message>
        <source>install %1; or let Windows look for it: %2</source>
        <translation>%1 installieren; oder Windows danach suchen lassen: %2</translation>
    </message>
    <message>
        <source>%1 is plugged in, but its driver (%2) does not work: Device Manager shows code %3</source>
        <translation>%1 ist eingesteckt, aber sein Treiber (%2) funktioniert nicht: Der Geräte-Manager zeigt Code %3</translation>
    </message>
    <message>
        <source>Device Manager &gt; %1 &gt; Enable device</source>
        <translation>Geräte-Manager &gt; %1 &gt; Gerät aktivieren</translation>
    </message>
    <message>
        <source>Device Manager &gt; %1 &gt; Properties &gt; General gives Windows&apos; words for code %2; reinstall the driver: Uninstall device, then install %3</source>
        <translation>Geräte-Manager &gt; %1 &gt; Eigenschaften &gt; Allgemein nennt die Worte von Windows zu Code %2; installieren Sie den Treiber neu: Gerät deinstallieren, dann %3 installieren</translation>
    </message>
    <message>
        <source>zamcfg opens the port alone; while another program has it, Windows refuses zamcfg the port and every Get and Send ends with &quot;Unable to open&quot;.</source>
        <translation>zamcfg öffnet den Port allein; solange ein anderes Programm ihn hat, verweigert Windows zamcfg den Port, und jedes Lesen und Senden endet mit „kann nicht geöffnet werden“.</translation>
    </message>
    <message>
        <source>close %1 (pid %2), or: taskkill /PID %2</source>
        <translation>%1 (PID %2) schließen, oder: taskkill /PID %2</translation>
    </message>
    <message>
        <source>Windows refuses to open it (%1): another program has it open.</source>
        <translation>Windows verweigert das Öffnen (%1): Ein anderes Programm hat ihn geöffnet.</translation>
    </message>
    <message>
        <source>close the program that uses %1: a terminal program, another zamcfg or zamctl, or a modem, GPS or phone tool</source>
        <translation>das Programm schließen, das %1 benutzt: ein Terminalprogramm, ein anderes zamcfg oder zamctl, oder ein Modem-, GPS- oder Telefonprogramm</translation>
    </message>
    <message>
        <source> Windows names no device behind %1 to look for among the programs&apos; handles.</source>
        <translation> Windows nennt hinter %1 kein Gerät, nach dem sich in den Handles der Programme suchen ließe.</translation>
    </message>
    <message>
        <source> The search for it among the programs did not finish.</source>
        <translation> Die Suche danach unter den Programmen wurde nicht fertig.</translation>
    </message>
    <message>
        <source> Which one, Windows does not tell this account: %1 processes of other accounts, of services or of the system could not be looked into.</source>
        <translation> Welches, sagt Windows diesem Konto nicht: %1 Prozesse anderer Konten, von Diensten oder des Systems konnten nicht untersucht werden.</translation>
    </message>
    <message>
        <source>to see which program it is: zamctl doctor --port %1, in a Command Prompt run as administrator</source>
        <translation>um zu sehen, welches Programm es ist: zamctl doctor --port %1 in einer als Administrator ausgeführten Eingabeaufforderung</translation>
    </message>
    <message>
        <source> None of the programs Windows shows to this account holds it.</source>
        <translation> Keines der Programme, die Windows diesem Konto zeigt, hält ihn.</translation>
    </message>
    <message>
        <source>LatencyTimer in %1</source>
        <translation>LatencyTimer in %1</translation>
    </message>
    <message>
        <source>latency timer %1 ms (%2).</source>
        <translation>Latenz-Timer %1 ms (%2).</translation>
    </message>
    <message>
        <source> zamcfg cannot lower it on Windows: the FTDI driver reads it from the registry, where only an administrator may change it.</source>
        <translation> zamcfg kann ihn unter Windows nicht senken: Der FTDI-Treiber liest ihn aus der Registrierung, wo nur ein Administrator ihn ändern darf.</translation>
    </message>
    <message>
        <source>Device Manager &gt; Ports (COM &amp; LPT) &gt; %1 &gt; Properties &gt; Port Settings &gt; Advanced... &gt; Latency Timer (msec): 1 &gt; OK</source>
        <translation>Geräte-Manager &gt; Anschlüsse (COM &amp; LPT) &gt; %1 &gt; Eigenschaften &gt; Anschlusseinstellungen &gt; Erweitert... &gt; Latency Timer (msec): 1 &gt; OK</translation>
    </message>
    <message>
        <source>then unplug the adapter and plug it in again</source>
        <translation>ziehen Sie dann den Adapter ab und stecken Sie ihn wieder ein</translation>
    </message>
    <message>
        <source>%1 does not exist: Windows lists no serial port of that name.</source>
        <translation>%1 ist nicht vorhanden: Windows führt keinen seriellen Port dieses Namens.</translation>
    </message>
    <message>
        <source>There is no port to open: the adapter is unplugged, has no working driver, or Windows gave it another name.</source>
        <translation>Es gibt keinen Port zum Öffnen: Der Adapter ist nicht eingesteckt, hat keinen funktionierenden Treiber, oder Windows hat ihm einen anderen Namen gegeben.</translation>
    </message>
    <message>
        <source> Windows lists no serial port at all.</source>
        <translation> Windows führt überhaupt keinen seriellen Port.</translation>
    </message>
    <message>
        <source> Windows lists: %1.</source>
        <translation> Windows führt: %1.</translation>
    </message>
    <message>
        <source>plug the adapter in, then open Device Manager (Win+X &gt; Device Manager) and look under Ports (COM &amp; LPT): the adapter shows as, for example, &quot;USB Serial Port (COM5)&quot;; COM5 is the name to give</source>
        <translation>stecken Sie den Adapter ein, öffnen Sie dann den Geräte-Manager (Win+X &gt; Geräte-Manager) und sehen Sie unter Anschlüsse (COM &amp; LPT) nach: Der Adapter erscheint zum Beispiel als „USB Serial Port (COM5)“; COM5 ist der anzugebende Name</translation>
    </message>
    <message>
        <source>%1: not among the serial ports Windows lists, but it opens.</source>
        <translation>%1: nicht unter den seriellen Ports, die Windows führt, aber er lässt sich öffnen.</translation>
    </message>
    <message>
        <source>no other program has it open.</source>
        <translation>kein anderes Programm hat ihn geöffnet.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 with %2</source>
        <translation>%1 mit %2</translation>
    </message>
</context>
<context>
    <name>PortCheckDialog</name>
    <message>
        <source>Check Serial Ports</source>
        <translation>Serielle Schnittstellen prüfen</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port:</translation>
    </message>
    <message>
        <source>All ports</source>
        <translation>Alle Ports</translation>
    </message>
    <message>
        <source>Check &amp;Again</source>
        <translation>&amp;Erneut prüfen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>No serial port found. Plug the adapter in and check again.</source>
        <translation>Keine serielle Schnittstelle gefunden. Stecken Sie den Adapter ein und prüfen Sie erneut.</translation>
    </message>
    <message>
        <source>No port to check.</source>
        <translation>Kein Port zu prüfen.</translation>
    </message>
    <message>
        <source>All fine.</source>
        <translation>Alles in Ordnung.</translation>
    </message>
    <message numerus="yes">
        <source>Problems found on %n port(s): each PROBLEM line says why it matters and the fix to type.</source>
        <translation>
            <numerusform>Probleme an %n Port gefunden: Jede PROBLEM-Zeile sagt, warum es wichtig ist und was einzugeben ist.</numerusform>
            <numerusform>Probleme an %n Ports gefunden: Jede PROBLEM-Zeile sagt, warum es wichtig ist und was einzugeben ist.</numerusform>
        </translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Ports checked</source>
        <translation>Geprüfte Ports</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Wird geprüft...</translation>
    </message>
    <message>
        <source>Checking %1 (%2 of %3)...</source>
        <translation>%1 wird geprüft (%2 von %3)...</translation>
    </message>
</context>
<context>
    <name>Printout</name>
    <message>
        <source>Unable to write the PDF file %1.</source>
        <translation>Die PDF-Datei %1 kann nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>No printer is available. Use Select Printer to choose one, or to print to a PDF file.</source>
        <translation>Kein Drucker verfügbar. Wählen Sie mit „Drucker wählen“ einen Drucker oder den Druck in eine PDF-Datei.</translation>
    </message>
    <message>
        <source>Unable to print on %1.</source>
        <translation>Drucken auf %1 nicht möglich.</translation>
    </message>
    <message>
        <source>ZAM Settings</source>
        <translation>ZAM-Einstellungen</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Speicher</translation>
    </message>
</context>
<context>
    <name>RevisionWarning</name>
    <message>
        <source>mem %1</source>
        <comment>an address no control shows</comment>
        <translation>Adr. %1</translation>
    </message>
    <message>
        <source>%1: not sent, needs revision %2; module is %3</source>
        <comment>a setting, the revision that has it, the module&apos;s series and revision</comment>
        <translation>%1: nicht gesendet, erfordert Revision %2; das Modul hat %3</translation>
    </message>
</context>
<context>
    <name>SaveSettings</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Overwrite existing file?</source>
        <translation>Vorhandene Datei überschreiben?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Error opening file for writing</source>
        <translation>Fehler beim Öffnen der Datei zum Schreiben</translation>
    </message>
    <message>
        <source>Error writing to settings file</source>
        <translation>Fehler beim Schreiben der Einstellungsdatei</translation>
    </message>
    <message>
        <source>ZAM Settings File</source>
        <translation>ZAM-Einstellungsdatei</translation>
    </message>
</context>
<context>
    <name>SettingFields</name>
    <message>
        <source>Even</source>
        <translation>Gerade</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Ungerade</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Code Only</source>
        <translation>Nur Code</translation>
    </message>
    <message>
        <source>Code + Start Char</source>
        <translation>Code + Startzeichen</translation>
    </message>
    <message>
        <source>Code + End Char</source>
        <translation>Code + Endezeichen</translation>
    </message>
    <message>
        <source>Code + Start &amp; End</source>
        <translation>Code + Start &amp; Ende</translation>
    </message>
    <message>
        <source>Code + Start, End &amp; Sep</source>
        <translation>Code + Start, Ende &amp; Trenn.</translation>
    </message>
    <message>
        <source>Binary (Raw)</source>
        <translation>Binär (roh)</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Dezimal</translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation>Hexadezimal</translation>
    </message>
    <message>
        <source>Binary (ASCII)</source>
        <translation>Binär (ASCII)</translation>
    </message>
    <message>
        <source>Do not check</source>
        <translation>Nicht prüfen</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Prüfen</translation>
    </message>
    <message>
        <source>Track 1</source>
        <translation>Spur 1</translation>
    </message>
    <message>
        <source>Track 2/3</source>
        <translation>Spur 2/3</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Anfang</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Start after Seperator</source>
        <translation>Anfang nach Trennz.</translation>
    </message>
    <message>
        <source>End after Seperator</source>
        <translation>Ende nach Trennz.</translation>
    </message>
    <message>
        <source>Factory ID</source>
        <translation>Werks-ID</translation>
    </message>
    <message>
        <source>User Memory</source>
        <translation>Benutzerspeicher</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binär</translation>
    </message>
    <message>
        <source>Base 12</source>
        <translation>Basis 12</translation>
    </message>
    <message>
        <source>No Filtering</source>
        <translation>Kein Filter</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtern</translation>
    </message>
    <message>
        <source>Filter &amp; Send Good</source>
        <translation>Filtern &amp; Gute senden</translation>
    </message>
    <message>
        <source>1 Beep</source>
        <translation>1 Piepton</translation>
    </message>
    <message>
        <source>2 Beeps</source>
        <translation>2 Pieptöne</translation>
    </message>
    <message>
        <source>3 Beeps</source>
        <translation>3 Pieptöne</translation>
    </message>
    <message>
        <source>4 Beeps</source>
        <translation>4 Pieptöne</translation>
    </message>
    <message>
        <source>5 Beeps</source>
        <translation>5 Pieptöne</translation>
    </message>
    <message>
        <source>1x2 Blips</source>
        <translation>1x2 Blips</translation>
    </message>
    <message>
        <source>2x2 Blips</source>
        <translation>2x2 Blips</translation>
    </message>
    <message>
        <source>3x2 Blips</source>
        <translation>3x2 Blips</translation>
    </message>
    <message>
        <source>Silence</source>
        <translation>Stille</translation>
    </message>
    <message>
        <source>Warble</source>
        <translation>Triller</translation>
    </message>
    <message>
        <source>Ramp Up</source>
        <translation>Ansteigend</translation>
    </message>
    <message>
        <source>Ramp Down</source>
        <translation>Abfallend</translation>
    </message>
    <message>
        <source>Blarp</source>
        <translation>Blarp</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Wiegand Extender</source>
        <translation>Wiegand-Extender</translation>
    </message>
    <message>
        <source>4 bit burst</source>
        <translation>4-Bit-Burst</translation>
    </message>
    <message>
        <source>4 bit burst w/o * #</source>
        <translation>4-Bit-Burst ohne * #</translation>
    </message>
    <message>
        <source>8 bit burst</source>
        <translation>8-Bit-Burst</translation>
    </message>
    <message>
        <source>8 bit burst w/o * #</source>
        <translation>8-Bit-Burst ohne * #</translation>
    </message>
    <message>
        <source>Baud Rate (mem 000)</source>
        <translation>Baudrate (Adr. 000)</translation>
    </message>
    <message>
        <source>Parity (mem 001)</source>
        <translation>Parität (Adr. 001)</translation>
    </message>
    <message>
        <source>Handshaking (mem 002)</source>
        <translation>Handshake (Adr. 002)</translation>
    </message>
    <message>
        <source>Send Data Config (mem 003)</source>
        <translation>Sendeformat (Adr. 003)</translation>
    </message>
    <message>
        <source>Start Data Character (mem 004)</source>
        <translation>Startzeichen (Adr. 004)</translation>
    </message>
    <message>
        <source>End Data Character (mem 005)</source>
        <translation>Endezeichen (Adr. 005)</translation>
    </message>
    <message>
        <source>Separator Character (mem 006)</source>
        <translation>Trennzeichen (Adr. 006)</translation>
    </message>
    <message>
        <source>Site Code (mem 020-023)</source>
        <translation>Anlagencode (Adr. 020-023)</translation>
    </message>
    <message>
        <source>No. Bits in Site Code (mem 024)</source>
        <translation>Bits im Anlagencode (Adr. 024)</translation>
    </message>
    <message>
        <source>No. Bits in User Code (mem 025)</source>
        <translation>Bits im Benutzercode (Adr. 025)</translation>
    </message>
    <message>
        <source>No. Bits for Start Parity (mem 026)</source>
        <translation>Bits für Startparität (Adr. 026)</translation>
    </message>
    <message>
        <source>No. Bits for End Parity (mem 027)</source>
        <translation>Bits für Endparität (Adr. 027)</translation>
    </message>
    <message>
        <source>Start Parity Polarity (mem 028)</source>
        <translation>Art der Startparität (Adr. 028)</translation>
    </message>
    <message>
        <source>End Parity Polarity (mem 029)</source>
        <translation>Art der Endparität (Adr. 029)</translation>
    </message>
    <message>
        <source>RS232 Conversion Format (mem 030)</source>
        <translation>RS232-Ausgabeformat (Adr. 030)</translation>
    </message>
    <message>
        <source>(Binary (ASCII) revision 2g onwards)</source>
        <translation>(Binär (ASCII) ab Revision 2g)</translation>
    </message>
    <message>
        <source>Check Received Parity (mem 031)</source>
        <translation>Empfangene Parität prüfen (Adr. 031)</translation>
    </message>
    <message>
        <source>(revision 2b onwards)</source>
        <translation>(ab Revision 2b)</translation>
    </message>
    <message>
        <source>No. Characters to Read  (mem 040)</source>
        <translation>Zu lesende Zeichen (Adr. 040)</translation>
    </message>
    <message>
        <source>Track Data Type (mem 041)</source>
        <translation>Datentyp der Spur (Adr. 041)</translation>
    </message>
    <message>
        <source>Read from Start or End (mem 042)</source>
        <translation>Lesen ab Anfang oder Ende (Adr. 042)</translation>
    </message>
    <message>
        <source>(rev 2b, after Seperator 2e onwards)</source>
        <translation>(ab Rev. 2b, nach Trennz. ab 2e)</translation>
    </message>
    <message>
        <source>Type of Data Bits to Read (mem 060)</source>
        <translation>Art der zu lesenden Daten (Adr. 060)</translation>
    </message>
    <message>
        <source>No. bits to Read (mem 061)</source>
        <translation>Zu lesende Bits (Adr. 061)</translation>
    </message>
    <message>
        <source>Memory Read Address (mem 062-063)</source>
        <translation>Speicher-Leseadresse (Adr. 062-063)</translation>
    </message>
    <message>
        <source>RS232 Conversion Format (mem 064)</source>
        <translation>RS232-Ausgabeformat (Adr. 064)</translation>
    </message>
    <message>
        <source>Tarvik Conversion Format (mem 065)</source>
        <translation>Tarvik-Ausgabeformat (Adr. 065)</translation>
    </message>
    <message>
        <source>RS232 Filter Type (mem 080)</source>
        <translation>RS232-Filterart (Adr. 080)</translation>
    </message>
    <message>
        <source>Good Response Character (mem 081)</source>
        <translation>Quittungston gut (Adr. 081)</translation>
    </message>
    <message>
        <source>Bad Response Character (mem 082)</source>
        <translation>Quittungston Fehler (Adr. 082)</translation>
    </message>
    <message>
        <source>Wiegand Conversion Mode (mem 083)</source>
        <translation>Wiegand-Umsetzungsmodus (Adr. 083)</translation>
    </message>
    <message>
        <source>(burst modes valid revision 2c onwards)</source>
        <translation>(Burst-Modi ab Revision 2c)</translation>
    </message>
    <message>
        <source>Burst Mode Delay in 0.1secs (mem 084)</source>
        <translation>Burst-Verzögerung in 0,1 s (Adr. 084)</translation>
    </message>
    <message>
        <source>(revision 2e onwards)</source>
        <translation>(ab Revision 2e)</translation>
    </message>
    <message>
        <source>&amp;RS232 Settings</source>
        <translation>&amp;RS232-Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Wiegand Settings</source>
        <translation>&amp;Wiegand-Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Clock &amp;&amp; Data Settings</source>
        <translation>&amp;Clock-&amp;&amp;-Data-Einstellungen</translation>
    </message>
    <message>
        <source>&amp;iButton Settings</source>
        <translation>&amp;iButton-Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Tarvik Settings</source>
        <translation>&amp;Tarvik-Einstellungen</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About...</source>
        <translation>Über...</translation>
    </message>
    <message>
        <source>Programming Software</source>
        <translation>Programmiersoftware</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Orvane logo</source>
        <translation>Orvane-Logo</translation>
    </message>
    <message>
        <source>Tarvik logo</source>
        <translation>Tarvik-Logo</translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <source>Ba&amp;tch Programming...</source>
        <translation>Mehrfach&amp;programmierung...</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value.</source>
        <translation>„%1“ ist keine gültige Ganzzahl.</translation>
    </message>
    <message>
        <source>Error opening file &apos;%1&apos; for reading</source>
        <translation>Fehler beim Öffnen der Datei „%1“ zum Lesen</translation>
    </message>
    <message>
        <source>

The work itself went ahead.</source>
        <translation>

Die Arbeit selbst wurde ausgeführt.</translation>
    </message>
    <message>
        <source>C&amp;OM Port</source>
        <translation>C&amp;OM-Port</translation>
    </message>
    <message>
        <source>Current Series</source>
        <translation>Aktuelle Serie</translation>
    </message>
    <message>
        <source>&amp;Get Settings From ZAM</source>
        <translation>Einstellungen vom ZAM &amp;lesen</translation>
    </message>
    <message>
        <source>&amp;Send Settings To ZAM</source>
        <translation>Einstellungen zum ZAM &amp;senden</translation>
    </message>
    <message>
        <source>G&amp;et Series &amp;&amp; Revision</source>
        <translation>Serie &amp;&amp; Revision &amp;auslesen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Load Settings</source>
        <translation>Einstellungen &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Save Settings</source>
        <translation>Einstellungen &amp;speichern</translation>
    </message>
    <message>
        <source>&amp;Print Settings</source>
        <translation>Einstellungen &amp;drucken</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Verlauf...</translation>
    </message>
    <message>
        <source>History Se&amp;rver...</source>
        <translation>V&amp;erlaufsserver...</translation>
    </message>
    <message>
        <source>&amp;Back Up Module Before Send</source>
        <translation>Modul vor dem Senden s&amp;ichern</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>The module&apos;s settings could not be backed up into the history %1: %2<byte value="xd"/><byte value="xd"/>Nothing was written to the module. Free the disk or the history, or turn off File, Back Up Module Before Send to send without a backup.</source>
        <translation>Die Einstellungen des Moduls konnten nicht im Verlauf %1 gesichert werden: %2<byte value="xd"/><byte value="xd"/>Es wurde nichts in das Modul geschrieben. Geben Sie Speicherplatz oder den Verlauf frei, oder schalten Sie Datei, Modul vor dem Senden sichern aus, um ohne Sicherung zu senden.</translation>
    </message>
    <message>
        <source>History Server</source>
        <translation>Verlaufsserver</translation>
    </message>
    <message>
        <source>Password for %1:</source>
        <translation>Passwort für %1:</translation>
    </message>
    <message>
        <source>

The entries stay on this computer and are uploaded when the server can be reached. The work itself goes on.</source>
        <translation>

Die Einträge bleiben auf diesem Computer und werden hochgeladen, sobald der Server erreichbar ist. Die Arbeit selbst geht weiter.</translation>
    </message>
    <message>
        <source>The adapter last used is not plugged in:
%1
Plug it in, or choose another port.</source>
        <translation>Der zuletzt benutzte Adapter ist nicht eingesteckt:
%1
Stecken Sie ihn ein oder wählen Sie einen anderen Port.</translation>
    </message>
    <message>
        <source>Module &amp;Label</source>
        <translation>Modul&amp;etikett</translation>
    </message>
    <message>
        <source>none: the next entry gets no label</source>
        <translation>keines: Der nächste Eintrag erhält kein Etikett</translation>
    </message>
    <message>
        <source>The label the next Get or Send records with its history entries (Ctrl+B or Alt+L, then type or scan it). A completed Send clears it.</source>
        <translation>Das Etikett, das das nächste Lesen oder Senden mit seinen Verlaufseinträgen aufzeichnet (Strg+B oder Alt+E, dann eingeben oder scannen). Ein abgeschlossenes Senden leert es.</translation>
    </message>
    <message>
        <source>A number from %1 to %2</source>
        <translation>Eine Zahl von %1 bis %2</translation>
    </message>
    <message>
        <source>Check Serial &amp;Ports...</source>
        <translation>Serielle Schnittstellen &amp;prüfen...</translation>
    </message>
    <message>
        <source>(absent) %1</source>
        <translation>(nicht angeschlossen) %1</translation>
    </message>
    <message>
        <source>Absent adapter: %1</source>
        <translation>Adapter nicht angeschlossen: %1</translation>
    </message>
    <message>
        <source>Settings read from module %1</source>
        <translation>Einstellungen aus Modul %1 gelesen</translation>
    </message>
    <message>
        <source>Settings sent</source>
        <translation>Einstellungen gesendet</translation>
    </message>
    <message>
        <source>Series and revision read: %1</source>
        <translation>Serie und Revision gelesen: %1</translation>
    </message>
    <message>
        <source>Clear Module Label</source>
        <translation>Moduletikett leeren</translation>
    </message>
    <message numerus="yes">
        <source>The settings read differ from the latest known settings of &quot;%1&quot; at %n address(es) (%2 of %3).

Is this still the module &quot;%1&quot;?

Yes: the Get is recorded under this label. No: the label is cleared and the Get is recorded without one.</source>
        <translation>
            <numerusform>Die gelesenen Einstellungen weichen an %n Adresse von den zuletzt bekannten Einstellungen von „%1“ ab (%2 vom %3).

Ist das noch das Modul „%1“?

Ja: Das Lesen wird unter diesem Etikett aufgezeichnet. Nein: Das Etikett wird geleert und das Lesen ohne Etikett aufgezeichnet.</numerusform>
            <numerusform>Die gelesenen Einstellungen weichen an %n Adressen von den zuletzt bekannten Einstellungen von „%1“ ab (%2 vom %3).

Ist das noch das Modul „%1“?

Ja: Das Lesen wird unter diesem Etikett aufgezeichnet. Nein: Das Etikett wird geleert und das Lesen ohne Etikett aufgezeichnet.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPrintForm</name>
    <message>
        <source>Print Settings</source>
        <translation>Einstellungen drucken</translation>
    </message>
    <message>
        <source>Label Setup</source>
        <translation>Seiteneinrichtung</translation>
    </message>
    <message>
        <source>&amp;Left Margin</source>
        <translation>&amp;Linker Rand</translation>
    </message>
    <message>
        <source>&amp;Top Margin</source>
        <translation>&amp;Oberer Rand</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Paper &amp;Orientation</source>
        <translation>Papier&amp;ausrichtung</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Select P&amp;rinter</source>
        <translation>D&amp;rucker wählen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>Abbre&amp;chen</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>&amp;Schrift</translation>
    </message>
    <message>
        <source>In millimetres</source>
        <translation>In Millimetern</translation>
    </message>
    <message>
        <source>Paper Orientation</source>
        <translation>Papierausrichtung</translation>
    </message>
</context>
</TS>
