<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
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
        <translation>Serienprogrammierung</translation>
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
        <translation>Haken Sie die Ports an, an denen programmiert werden soll.</translation>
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
        <translation>von einer anderen Serie belegt</translation>
    </message>
    <message>
        <source>the same port as %1: programmed there</source>
        <translation>derselbe Port wie %1: dort programmiert</translation>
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
        <source>Write &amp;all addresses</source>
        <translation>&amp;Alle Adressen schreiben</translation>
    </message>
    <message>
        <source>Off: only the addresses the backup found different are written; the verify reads every address back.</source>
        <translation>Aus: Nur die Adressen, die die Sicherung abweichend vorfand, werden geschrieben; die Prüfung liest jede Adresse zurück.</translation>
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
        <source>Check Serial Ports...</source>
        <translation>Serielle Schnittstellen prüfen...</translation>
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
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellung</translation>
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
        <source>from ~/.pgpass, PGPASSWORD or a service file</source>
        <translation>aus ~/.pgpass, PGPASSWORD oder einer Service-Datei</translation>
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
        <source>The address holds a password, and the settings never keep one. Put it in ~/.pgpass, or type it in the Password box for this run.</source>
        <translation>Die Adresse enthält ein Passwort, und die Einstellungen speichern nie eines. Tragen Sie es in ~/.pgpass ein oder geben Sie es für diesen Lauf im Feld Passwort ein.</translation>
    </message>
    <message>
        <source>No server: the history stays on this computer.</source>
        <translation>Kein Server: Der Verlauf bleibt auf diesem Computer.</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Verbindung zu %1...</translation>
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
        <translation>Die Adresse prüft das Zertifikat des Servers nicht, also bekäme jeder Computer, der dort antwortet, das Passwort und den Verlauf. Ergänzen Sie sslmode=verify-full und sslrootcert mit der CA-Datei der Firma; nur für einen Laborserver „Laborserver“ ankreuzen.</translation>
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
        <translation>unterbrochen: Das Modul enthält womöglich einen Teil davon</translation>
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
        <translation>Angehalten bei Sp. %1</translation>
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
        <translation> bei Sp. %1</translation>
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
        <translation>Die Einstellungen von Eintrag %1 zurückgesendet.</translation>
    </message>
    <message>
        <source>Its backup is entry %1: Restore Backup sends it back to the module.</source>
        <translation>Seine Sicherung ist Eintrag %1: Sicherung wiederherstellen sendet sie zurück an das Modul.</translation>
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
        <translation>Abweichend zurückgelesen: Sp. %1.</translation>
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
        <translation>Wählen Sie einen Eintrag oder zwei zum Vergleichen.</translation>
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
        <source>Nothing written: every address already held its value.</source>
        <translation>Nichts geschrieben: Jede Adresse hatte ihren Wert bereits.</translation>
    </message>
    <message>
        <source>Written: mem %1; every other address already held its value.</source>
        <translation>Geschrieben: Sp. %1; jede andere Adresse hatte ihren Wert bereits.</translation>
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
        <translation>Prüfung</translation>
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
        <translation>identifiziert</translation>
    </message>
    <message>
        <source>backing up</source>
        <translation>sichert</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>programmiert</translation>
    </message>
    <message>
        <source>verifying</source>
        <translation>prüft</translation>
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
        <translation>Prüfung abweichend bei </translation>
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
        <translation>gesendet, nicht geprüft</translation>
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
        <translation>bereits eingestellt; geprüft</translation>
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
        <translation>„%1“ wurde in diesem Durchlauf schon einem Modul gegeben (an %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already in the history for a module%2: entry #%3 of %4 on %5.</source>
        <translation>„%1“ steht schon im Verlauf für ein Modul%2: Eintrag #%3 vom %4 an %5.</translation>
    </message>
    <message>
        <source> of site &quot;%1&quot;</source>
        <translation> des Standorts „%1“</translation>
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
        <translation>Prüfen Sie, dass Link 1 offen ist, das ZAM im Programmiermodus ist und der richtige COM-Port gewählt ist.</translation>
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
        <translation> (durch %1)</translation>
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
        <translation>beliebig (die Einstellung Anlagencode, Sp. 020-023)</translation>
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
        <source>%1 labelled module(s), each with its latest known settings (from its latest Get, backup, or verified Send).</source>
        <translation>%1 Modul(e) mit Etikett, jedes mit seinen zuletzt bekannten Einstellungen (vom letzten Lesen, Sichern oder verifizierten Senden).</translation>
    </message>
    <message>
        <source>Error opening file &apos;%1&apos; for reading</source>
        <translation>Fehler beim Öffnen der Datei &apos;%1&apos; zum Lesen</translation>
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
        <translation>Aus</translation>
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
        <translation>Baudrate (Sp. 000)</translation>
    </message>
    <message>
        <source>Parity (mem 001)</source>
        <translation>Parität (Sp. 001)</translation>
    </message>
    <message>
        <source>Handshaking (mem 002)</source>
        <translation>Handshake (Sp. 002)</translation>
    </message>
    <message>
        <source>Send Data Config (mem 003)</source>
        <translation>Sendeformat (Sp. 003)</translation>
    </message>
    <message>
        <source>Start Data Character (mem 004)</source>
        <translation>Startzeichen (Sp. 004)</translation>
    </message>
    <message>
        <source>End Data Character (mem 005)</source>
        <translation>Endezeichen (Sp. 005)</translation>
    </message>
    <message>
        <source>Separator Character (mem 006)</source>
        <translation>Trennzeichen (Sp. 006)</translation>
    </message>
    <message>
        <source>Site Code (mem 020-023)</source>
        <translation>Anlagencode (Sp. 020-023)</translation>
    </message>
    <message>
        <source>No. Bits in Site Code (mem 024)</source>
        <translation>Bits im Anlagencode (Sp. 024)</translation>
    </message>
    <message>
        <source>No. Bits in User Code (mem 025)</source>
        <translation>Bits im Benutzercode (Sp. 025)</translation>
    </message>
    <message>
        <source>No. Bits for Start Parity (mem 026)</source>
        <translation>Bits für Startparität (Sp. 026)</translation>
    </message>
    <message>
        <source>No. Bits for End Parity (mem 027)</source>
        <translation>Bits für Endparität (Sp. 027)</translation>
    </message>
    <message>
        <source>Start Parity Polarity (mem 028)</source>
        <translation>Art der Startparität (Sp. 028)</translation>
    </message>
    <message>
        <source>End Parity Polarity (mem 029)</source>
        <translation>Art der Endparität (Sp. 029)</translation>
    </message>
    <message>
        <source>RS232 Conversion Format (mem 030)</source>
        <translation>RS232-Ausgabeformat (Sp. 030)</translation>
    </message>
    <message>
        <source>(Binary (ASCII) revision 2g onwards)</source>
        <translation>(Binär (ASCII) ab Revision 2g)</translation>
    </message>
    <message>
        <source>Check Received Parity (mem 031)</source>
        <translation>Empfangene Parität prüfen (Sp. 031)</translation>
    </message>
    <message>
        <source>(revision 2b onwards)</source>
        <translation>(ab Revision 2b)</translation>
    </message>
    <message>
        <source>No. Characters to Read  (mem 040)</source>
        <translation>Zu lesende Zeichen (Sp. 040)</translation>
    </message>
    <message>
        <source>Track Data Type (mem 041)</source>
        <translation>Datentyp der Spur (Sp. 041)</translation>
    </message>
    <message>
        <source>Read from Start or End (mem 042)</source>
        <translation>Lesen ab Anfang oder Ende (Sp. 042)</translation>
    </message>
    <message>
        <source>(rev 2b, after Seperator 2e onwards)</source>
        <translation>(ab Rev. 2b, nach Trennz. ab 2e)</translation>
    </message>
    <message>
        <source>Type of Data Bits to Read (mem 060)</source>
        <translation>Art der zu lesenden Daten (Sp. 060)</translation>
    </message>
    <message>
        <source>No. bits to Read (mem 061)</source>
        <translation>Zu lesende Bits (Sp. 061)</translation>
    </message>
    <message>
        <source>Memory Read Address (mem 062-063)</source>
        <translation>Speicher-Leseadresse (Sp. 062-063)</translation>
    </message>
    <message>
        <source>RS232 Conversion Format (mem 064)</source>
        <translation>RS232-Ausgabeformat (Sp. 064)</translation>
    </message>
    <message>
        <source>Tarvik Conversion Format (mem 065)</source>
        <translation>Tarvik-Ausgabeformat (Sp. 065)</translation>
    </message>
    <message>
        <source>RS232 Filter Type (mem 080)</source>
        <translation>RS232-Filterart (Sp. 080)</translation>
    </message>
    <message>
        <source>Good Response Character (mem 081)</source>
        <translation>Quittungston gut (Sp. 081)</translation>
    </message>
    <message>
        <source>Bad Response Character (mem 082)</source>
        <translation>Quittungston Fehler (Sp. 082)</translation>
    </message>
    <message>
        <source>Wiegand Conversion Mode (mem 083)</source>
        <translation>Wiegand-Umsetzungsmodus (Sp. 083)</translation>
    </message>
    <message>
        <source>(burst modes valid revision 2c onwards)</source>
        <translation>(Burst-Modi ab Revision 2c)</translation>
    </message>
    <message>
        <source>Burst Mode Delay in 0.1secs (mem 084)</source>
        <translation>Burst-Verzögerung in 0,1 s (Sp. 084)</translation>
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
        <translation>Serien&amp;programmierung...</translation>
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
        <translation>Serie &amp;&amp; Revision &amp;abfragen</translation>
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
        <source>%1 (absent)</source>
        <translation>%1 (nicht angeschlossen)</translation>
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
        <translation>keins: der nächste Eintrag erhält kein Etikett</translation>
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
</context>
</TS>
