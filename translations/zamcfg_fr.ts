<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>Application</name>
    <message>
        <source>Unknown error</source>
        <translation>Erreur inconnue</translation>
    </message>
</context>
<context>
    <name>BatchWindow</name>
    <message>
        <source>Batch Programming</source>
        <translation>Programmation en série</translation>
    </message>
    <message>
        <source>Settings to send</source>
        <translation>Paramètres à envoyer</translation>
    </message>
    <message>
        <source>The settings in the &amp;window</source>
        <translation>Les paramètres de la &amp;fenêtre</translation>
    </message>
    <message>
        <source>Settings &amp;file:</source>
        <translation>Fic&amp;hier de paramètres :</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>Pa&amp;rcourir...</translation>
    </message>
    <message>
        <source>&amp;Ports</source>
        <translation>&amp;Ports</translation>
    </message>
    <message>
        <source>&amp;Verify</source>
        <translation>&amp;Vérifier</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Démarrer</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Arrêter</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>State</source>
        <translation>État</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Last results:</source>
        <translation>Derniers résultats :</translation>
    </message>
    <message>
        <source>Tick the ports to program on.</source>
        <translation>Cochez les ports sur lesquels programmer.</translation>
    </message>
    <message>
        <source>Error opening file &apos;%1&apos; for reading</source>
        <translation>Erreur à l&apos;ouverture du fichier « %1 » en lecture</translation>
    </message>
    <message>
        <source> No module is written while its backup cannot be kept.</source>
        <translation> Aucun module n&apos;est écrit tant que sa sauvegarde ne peut pas être conservée.</translation>
    </message>
    <message>
        <source>The history could not be used (%1): no module is written while its backup cannot be kept.</source>
        <translation>L&apos;historique n&apos;a pas pu être utilisé (%1) : aucun module n&apos;est écrit tant que sa sauvegarde ne peut pas être conservée.</translation>
    </message>
    <message>
        <source>in use by another batch</source>
        <translation>utilisé par une autre série</translation>
    </message>
    <message>
        <source>the same port as %1: programmed there</source>
        <translation>même port que %1 : programmé là</translation>
    </message>
    <message>
        <source>starting</source>
        <translation>démarrage</translation>
    </message>
    <message>
        <source>failed: %1; remove the module</source>
        <translation>échec : %1 ; retirez le module</translation>
    </message>
    <message>
        <source>cannot use the port: </source>
        <translation>port inutilisable : </translation>
    </message>
    <message>
        <source>
    warning: </source>
        <translation>
    avertissement : </translation>
    </message>
    <message>
        <source>Programmed: %1    Failed: %2</source>
        <translation>Programmés : %1    Échecs : %2</translation>
    </message>
    <message>
        <source>Settings file</source>
        <translation>Fichier de paramètres</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Ports</translation>
    </message>
    <message>
        <source>Require a &amp;label for each module</source>
        <translation>&amp;Exiger une étiquette pour chaque module</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Étiquette</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Tâches</translation>
    </message>
    <message>
        <source>Last results</source>
        <translation>Derniers résultats</translation>
    </message>
    <message>
        <source>The USB socket of an adapter: the same port after a replug into this socket.</source>
        <translation>La prise USB d&apos;un adaptateur : le même port après avoir rebranché l&apos;adaptateur sur cette prise.</translation>
    </message>
    <message>
        <source>scan or type</source>
        <translation>scanner ou saisir</translation>
    </message>
    <message>
        <source>Scan or type the module&apos;s label.</source>
        <translation>Scannez ou saisissez l&apos;étiquette du module.</translation>
    </message>
    <message>
        <source>%1

Write the module on %2 under this label all the same?</source>
        <translation>%1

Écrire quand même le module sur %2 sous cette étiquette ?</translation>
    </message>
    <message>
        <source>  label: %1</source>
        <translation>  étiquette : %1</translation>
    </message>
    <message>
        <source>Write &amp;all addresses</source>
        <translation>Écrire &amp;toutes les adresses</translation>
    </message>
    <message>
        <source>Off: only the addresses the backup found different are written; the verify reads every address back.</source>
        <translation>Décoché : seules les adresses que la sauvegarde a trouvées différentes sont écrites ; la vérification relit toutes les adresses.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Printer Setup</source>
        <translation>Configuration de l&apos;imprimante</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Check Serial Ports...</source>
        <translation>Vérifier les ports série...</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>The help file could not be found. It was looked for here:

%1

Installing zamcfg again puts it back.</source>
        <translation>Le fichier d&apos;aide est introuvable. Il a été cherché ici :

%1

Réinstaller zamcfg le remet en place.</translation>
    </message>
    <message>
        <source>No web browser could be started to show the help file %1. Open it in a browser yourself.</source>
        <translation>Aucun navigateur web n&apos;a pu être lancé pour afficher le fichier d&apos;aide %1. Ouvrez-le vous-même dans un navigateur.</translation>
    </message>
</context>
<context>
    <name>HistoryKinds</name>
    <message>
        <source>Get</source>
        <translation>Lecture</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoi</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sauvegarde</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Vérification</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restauration</translation>
    </message>
</context>
<context>
    <name>HistoryServerDialog</name>
    <message>
        <source>History Server</source>
        <translation>Serveur d&apos;historique</translation>
    </message>
    <message>
        <source>The team&apos;s history server, as a PostgreSQL address. Every entry is kept on this computer first and uploaded when the server can be reached. Leave it empty to keep the history on this computer only.</source>
        <translation>Le serveur d&apos;historique de l&apos;équipe, sous forme d&apos;adresse PostgreSQL. Chaque entrée est d&apos;abord conservée sur cet ordinateur puis envoyée dès que le serveur est joignable. Laissez vide pour garder l&apos;historique sur cet ordinateur seulement.</translation>
    </message>
    <message>
        <source>from ~/.pgpass, PGPASSWORD or a service file</source>
        <translation>depuis ~/.pgpass, PGPASSWORD ou un fichier de service</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Serveur :</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>Mot de &amp;passe :</translation>
    </message>
    <message>
        <source>The password is used until the program ends and is never stored.</source>
        <translation>Le mot de passe sert jusqu&apos;à la fin du programme et n&apos;est jamais enregistré.</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>&amp;Tester la connexion</translation>
    </message>
    <message>
        <source>The address holds a password, and the settings never keep one. Put it in ~/.pgpass, or type it in the Password box for this run.</source>
        <translation>L&apos;adresse contient un mot de passe, et les réglages n&apos;en conservent jamais. Mettez-le dans ~/.pgpass, ou saisissez-le dans la case Mot de passe pour cette session.</translation>
    </message>
    <message>
        <source>No server: the history stays on this computer.</source>
        <translation>Pas de serveur : l&apos;historique reste sur cet ordinateur.</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Connexion à %1...</translation>
    </message>
    <message>
        <source>Connection test</source>
        <translation>Test de connexion</translation>
    </message>
    <message>
        <source>&amp;Lab server: use it without checking that it is the team&apos;s</source>
        <translation>Serveur de &amp;laboratoire : l&apos;utiliser sans vérifier que c&apos;est celui de l&apos;équipe</translation>
    </message>
    <message>
        <source>The address does not check the server&apos;s certificate, so any computer that answers there would get the password and the history. Add sslmode=verify-full and sslrootcert naming the company&apos;s CA file; for a lab&apos;s server only, tick &quot;Lab server&quot;.</source>
        <translation>L&apos;adresse ne vérifie pas le certificat du serveur : tout ordinateur qui y répond recevrait le mot de passe et l&apos;historique. Ajoutez sslmode=verify-full et sslrootcert avec le fichier de l&apos;AC de l&apos;entreprise ; pour un serveur de laboratoire seulement, cochez « Serveur de laboratoire ».</translation>
    </message>
    <message>
        <source>The history server is used without checking that it is the team&apos;s: the password and the history go to whichever computer answers at the address. Use this for a lab&apos;s server only.</source>
        <translation>Le serveur d&apos;historique est utilisé sans vérifier que c&apos;est celui de l&apos;équipe : le mot de passe et l&apos;historique vont à l&apos;ordinateur qui répond à l&apos;adresse. À réserver à un serveur de laboratoire.</translation>
    </message>
</context>
<context>
    <name>HistoryText</name>
    <message>
        <source>interrupted: the module may hold part of it</source>
        <translation>interrompu : le module peut n&apos;en contenir qu&apos;une partie</translation>
    </message>
    <message>
        <source>Sending</source>
        <translation>En cours d&apos;envoi</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Arrêté</translation>
    </message>
    <message>
        <source>Stopped at mem %1</source>
        <translation>Arrêté à mém. %1</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Non envoyé</translation>
    </message>
    <message>
        <source>No reply</source>
        <translation>Pas de réponse</translation>
    </message>
    <message>
        <source>Port not opened</source>
        <translation>Port non ouvert</translation>
    </message>
    <message>
        <source> at identify</source>
        <translation> à l&apos;identification</translation>
    </message>
    <message>
        <source> at mem %1</source>
        <translation> à mém. %1</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 jours</translation>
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
        <translation>horloge décalée de %1</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>The window</source>
        <translation>La fenêtre</translation>
    </message>
    <message>
        <source>Entry %1: %2 %3 on %4, %5</source>
        <translation>Entrée %1 : %2 %3 sur %4, %5</translation>
    </message>
    <message>
        <source>not identified</source>
        <translation>non identifié</translation>
    </message>
    <message>
        <source>, site %1</source>
        <translation>, site %1</translation>
    </message>
    <message>
        <source>The settings of entry %1 sent back.</source>
        <translation>Les paramètres de l&apos;entrée %1 renvoyés.</translation>
    </message>
    <message>
        <source>Its backup is entry %1: Restore Backup sends it back to the module.</source>
        <translation>Sa sauvegarde est l&apos;entrée %1 : Restaurer la sauvegarde la renvoie au module.</translation>
    </message>
    <message>
        <source>Stopped before the read back ended: the module was not verified.</source>
        <translation>Arrêté avant la fin de la relecture : le module n&apos;a pas été vérifié.</translation>
    </message>
    <message>
        <source>Every address read back as sent.</source>
        <translation>Chaque adresse relue comme envoyée.</translation>
    </message>
    <message>
        <source>Read back differently: mem %1.</source>
        <translation>Relu différemment : mém. %1.</translation>
    </message>
    <message>
        <source>It holds no complete settings: the transfer ended early.</source>
        <translation>Elle ne contient pas de paramètres complets : le transfert a fini trop tôt.</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historique</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port :</translation>
    </message>
    <message>
        <source>All ports</source>
        <translation>Tous les ports</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>T&amp;ype :</translation>
    </message>
    <message>
        <source>All kinds</source>
        <translation>Tous les types</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>&amp;Texte :</translation>
    </message>
    <message>
        <source>user, host, site, program or port</source>
        <translation>utilisateur, hôte, site, programme ou port</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Série</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programme</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Hôte</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Site</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Serveur</translation>
    </message>
    <message>
        <source>Uploaded By</source>
        <translation>Envoyé par</translation>
    </message>
    <message>
        <source>S&amp;ite of new entries:</source>
        <translation>&amp;Site des nouvelles entrées :</translation>
    </message>
    <message>
        <source>where the work is done, e.g. Depot North, door 3</source>
        <translation>où le travail est fait, p. ex. Dépôt Nord, porte 3</translation>
    </message>
    <message>
        <source>Load into Window</source>
        <translation>Charger dans la fenêtre</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Send to Module</source>
        <translation>Envoyer au module</translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation>Restaurer la sauvegarde</translation>
    </message>
    <message>
        <source>Send the backup taken before the interrupted Send back to the module</source>
        <translation>Renvoyer au module la sauvegarde faite avant l&apos;envoi interrompu</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>the server</source>
        <translation>le serveur</translation>
    </message>
    <message>
        <source>Loading the team&apos;s entries from %1...</source>
        <translation>Chargement des entrées de l&apos;équipe depuis %1...</translation>
    </message>
    <message>
        <source>The settings the main window holds now</source>
        <translation>Les paramètres actuels de la fenêtre principale</translation>
    </message>
    <message>
        <source>not uploaded</source>
        <translation>non envoyé</translation>
    </message>
    <message>
        <source>Select one entry, or two to compare them.</source>
        <translation>Choisissez une entrée, ou deux pour les comparer.</translation>
    </message>
    <message>
        <source>Select an entry to see its settings; two, or one and the window, to see where they differ.</source>
        <translation>Choisissez une entrée pour voir ses paramètres ; deux, ou une et la fenêtre, pour voir leurs différences.</translation>
    </message>
    <message>
        <source>The settings the main window holds now.</source>
        <translation>Les paramètres actuels de la fenêtre principale.</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Paramètre</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>%1 holds no complete settings to compare.</source>
        <translation>%1 ne contient pas de paramètres complets à comparer.</translation>
    </message>
    <message>
        <source>%1 and %2: no setting differs.</source>
        <translation>%1 et %2 : aucun paramètre ne diffère.</translation>
    </message>
    <message>
        <source>%1 and %2: %3 of the settings differ.</source>
        <translation>%1 et %2 : %3 des paramètres diffèrent.</translation>
    </message>
    <message>
        <source>The backup %1 holds no complete settings.</source>
        <translation>La sauvegarde %1 ne contient pas de paramètres complets.</translation>
    </message>
    <message>
        <source>Send the settings of %1 (%2) to the module on %3?</source>
        <translation>Envoyer les paramètres de %1 (%2) au module sur %3 ?</translation>
    </message>
    <message>
        <source>

The module&apos;s present settings are backed up first.</source>
        <translation>

Les paramètres actuels du module sont sauvegardés avant.</translation>
    </message>
    <message>
        <source>

The module&apos;s present settings are not backed up first.</source>
        <translation>

Les paramètres actuels du module ne sont pas sauvegardés avant.</translation>
    </message>
    <message>
        <source>Module %1%6; recorded by %2, %3 on %4%5</source>
        <translation>Module %1%6 ; enregistré par %2, %3 sur %4%5</translation>
    </message>
    <message>
        <source>&amp;Label:</source>
        <translation>Éti&amp;quette :</translation>
    </message>
    <message>
        <source>one module, any case</source>
        <translation>un module, casse indifférente</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Étiquette</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entrées</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>&amp;Modules</source>
        <translation>&amp;Modules</translation>
    </message>
    <message>
        <source>Each labelled module with its latest known settings</source>
        <translation>Chaque module étiqueté avec ses derniers paramètres connus</translation>
    </message>
    <message>
        <source>Compare Modules with Settings File...</source>
        <translation>Comparer les modules à un fichier de paramètres...</translation>
    </message>
    <message>
        <source>Nothing written: every address already held its value.</source>
        <translation>Rien d’écrit : chaque adresse avait déjà sa valeur.</translation>
    </message>
    <message>
        <source>Written: mem %1; every other address already held its value.</source>
        <translation>Écrit : mém. %1 ; toutes les autres adresses avaient déjà leur valeur.</translation>
    </message>
</context>
<context>
    <name>JobText</name>
    <message>
        <source>identify</source>
        <translation>identification</translation>
    </message>
    <message>
        <source>backup</source>
        <translation>sauvegarde</translation>
    </message>
    <message>
        <source>send</source>
        <translation>envoi</translation>
    </message>
    <message>
        <source>verify</source>
        <translation>vérification</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>arrêté</translation>
    </message>
    <message>
        <source>cannot open the port</source>
        <translation>impossible d&apos;ouvrir le port</translation>
    </message>
    <message>
        <source>waiting for a module</source>
        <translation>attente d&apos;un module</translation>
    </message>
    <message>
        <source>identifying</source>
        <translation>identification</translation>
    </message>
    <message>
        <source>backing up</source>
        <translation>sauvegarde</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>programmation</translation>
    </message>
    <message>
        <source>verifying</source>
        <translation>vérification</translation>
    </message>
    <message>
        <source>done: remove the module</source>
        <translation>terminé : retirez le module</translation>
    </message>
    <message>
        <source>failed: remove the module</source>
        <translation>échec : retirez le module</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>verify mismatch at </source>
        <translation>écart de vérification à </translation>
    </message>
    <message>
        <source>not written: the backup could not be kept: </source>
        <translation>non écrit : la sauvegarde n&apos;a pas pu être conservée : </translation>
    </message>
    <message>
        <source>incomplete at </source>
        <translation>incomplet à </translation>
    </message>
    <message>
        <source>stopped before writing</source>
        <translation>arrêté avant l&apos;écriture</translation>
    </message>
    <message>
        <source>sent, not verified</source>
        <translation>envoyé, non vérifié</translation>
    </message>
    <message>
        <source>scan the module&apos;s label</source>
        <translation>scanner l&apos;étiquette du module</translation>
    </message>
    <message>
        <source>not written: </source>
        <translation>non écrit : </translation>
    </message>
    <message>
        <source>already set; verified</source>
        <translation>déjà réglé ; vérifié</translation>
    </message>
    <message>
        <source>ok, %1 of %2 written</source>
        <translation>ok, %1 adresses écrites sur %2</translation>
    </message>
</context>
<context>
    <name>LabelBook</name>
    <message>
        <source>&quot;%1&quot; was already given to a module in this run (on %2).</source>
        <translation>« %1 » a déjà été attribuée à un module pendant cette série (sur %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already in the history for a module%2: entry #%3 of %4 on %5.</source>
        <translation>« %1 » figure déjà dans l&apos;historique pour un module%2 : entrée n° %3 du %4 sur %5.</translation>
    </message>
    <message>
        <source> of site &quot;%1&quot;</source>
        <translation> du site « %1 »</translation>
    </message>
</context>
<context>
    <name>LinkMessage</name>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Ensure Link 1 is off, ZAM is in program mode and correct COM port is selected.</source>
        <translation>Vérifiez que le cavalier Link 1 est retiré, que le ZAM est en mode programmation et que le bon port COM est choisi.</translation>
    </message>
    <message>
        <source>Could not send request to ZAM.</source>
        <translation>Impossible d&apos;envoyer la requête au ZAM.</translation>
    </message>
    <message>
        <source>Could not read data from ZAM.</source>
        <translation>Impossible de lire les données du ZAM.</translation>
    </message>
    <message>
        <source>Communications Error</source>
        <translation>Erreur de communication</translation>
    </message>
    <message>
        <source>Unable to open %1.

Port may be in use by another program.</source>
        <translation>Impossible d&apos;ouvrir %1.

Le port est peut-être utilisé par un autre programme.</translation>
    </message>
</context>
<context>
    <name>ModulesWindow</name>
    <message>
        <source> (by %1)</source>
        <translation> (par %1)</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Modules</translation>
    </message>
    <message>
        <source>Site &amp;Code:</source>
        <translation>&amp;Code site :</translation>
    </message>
    <message>
        <source>any (the Site Code setting, mem 020-023)</source>
        <translation>tous (le paramètre Code site, mém. 020-023)</translation>
    </message>
    <message>
        <source>&amp;All Modules</source>
        <translation>&amp;Tous les modules</translation>
    </message>
    <message>
        <source>Compare Modules with Settings &amp;File...</source>
        <translation>Comparer les modules à un &amp;fichier de paramètres...</translation>
    </message>
    <message>
        <source>Show the Module&apos;s &amp;Entries</source>
        <translation>Afficher les &amp;entrées du module</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>%1 labelled module(s), each with its latest known settings (from its latest Get, backup, or verified Send).</source>
        <translation>%1 module(s) étiqueté(s), chacun avec ses derniers paramètres connus (de sa dernière lecture, sauvegarde ou de son dernier envoi vérifié).</translation>
    </message>
    <message>
        <source>Error opening file &apos;%1&apos; for reading</source>
        <translation>Erreur à l&apos;ouverture du fichier &apos;%1&apos; en lecture</translation>
    </message>
    <message>
        <source>%1 of %2 labelled module(s) differ from %3.</source>
        <translation>%1 sur %2 module(s) étiqueté(s) diffèrent de %3.</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Étiquette</translation>
    </message>
    <message>
        <source>Site Code</source>
        <translation>Code site</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>By</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Differing Settings</source>
        <translation>Paramètres différents</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Paramètre</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Module</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valeur</translation>
    </message>
    <message>
        <source>the server</source>
        <translation>le serveur</translation>
    </message>
    <message>
        <source>Loading the team&apos;s modules from %1...</source>
        <translation>Chargement des modules de l&apos;équipe depuis %1...</translation>
    </message>
</context>
<context>
    <name>PortCheckDialog</name>
    <message>
        <source>Check Serial Ports</source>
        <translation>Vérifier les ports série</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Port :</translation>
    </message>
    <message>
        <source>All ports</source>
        <translation>Tous les ports</translation>
    </message>
    <message>
        <source>Check &amp;Again</source>
        <translation>Vérifier à &amp;nouveau</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>No serial port found. Plug the adapter in and check again.</source>
        <translation>Aucun port série trouvé. Branchez l&apos;adaptateur et vérifiez à nouveau.</translation>
    </message>
    <message>
        <source>No port to check.</source>
        <translation>Aucun port à vérifier.</translation>
    </message>
    <message>
        <source>All fine.</source>
        <translation>Tout va bien.</translation>
    </message>
    <message numerus="yes">
        <source>Problems found on %n port(s): each PROBLEM line says why it matters and the fix to type.</source>
        <translation>
            <numerusform>Problèmes trouvés sur %n port : chaque ligne PROBLEM dit pourquoi c&apos;est important et la correction à taper.</numerusform>
            <numerusform>Problèmes trouvés sur %n ports : chaque ligne PROBLEM dit pourquoi c&apos;est important et la correction à taper.</numerusform>
        </translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
</context>
<context>
    <name>Printout</name>
    <message>
        <source>Unable to write the PDF file %1.</source>
        <translation>Impossible d&apos;écrire le fichier PDF %1.</translation>
    </message>
    <message>
        <source>No printer is available. Use Select Printer to choose one, or to print to a PDF file.</source>
        <translation>Aucune imprimante n&apos;est disponible. Utilisez « Choisir l&apos;imprimante » pour en choisir une, ou pour imprimer dans un fichier PDF.</translation>
    </message>
    <message>
        <source>Unable to print on %1.</source>
        <translation>Impossible d&apos;imprimer sur %1.</translation>
    </message>
    <message>
        <source>ZAM Settings</source>
        <translation>Paramètres ZAM</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Mémoire</translation>
    </message>
</context>
<context>
    <name>SaveSettings</name>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Overwrite existing file?</source>
        <translation>Remplacer le fichier existant ?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Error opening file for writing</source>
        <translation>Erreur à l&apos;ouverture du fichier en écriture</translation>
    </message>
    <message>
        <source>Error writing to settings file</source>
        <translation>Erreur à l&apos;écriture du fichier de paramètres</translation>
    </message>
    <message>
        <source>ZAM Settings File</source>
        <translation>Fichier de paramètres ZAM</translation>
    </message>
</context>
<context>
    <name>SettingFields</name>
    <message>
        <source>Even</source>
        <translation>Paire</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Impaire</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Sans</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Matériel</translation>
    </message>
    <message>
        <source>Code Only</source>
        <translation>Code seul</translation>
    </message>
    <message>
        <source>Code + Start Char</source>
        <translation>Code + car. début</translation>
    </message>
    <message>
        <source>Code + End Char</source>
        <translation>Code + car. fin</translation>
    </message>
    <message>
        <source>Code + Start &amp; End</source>
        <translation>Code + début &amp; fin</translation>
    </message>
    <message>
        <source>Code + Start, End &amp; Sep</source>
        <translation>Code + début, fin &amp; sép.</translation>
    </message>
    <message>
        <source>Binary (Raw)</source>
        <translation>Binaire (brut)</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Décimal</translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation>Hexadécimal</translation>
    </message>
    <message>
        <source>Binary (ASCII)</source>
        <translation>Binaire (ASCII)</translation>
    </message>
    <message>
        <source>Do not check</source>
        <translation>Ne pas vérifier</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Vérifier</translation>
    </message>
    <message>
        <source>Track 1</source>
        <translation>Piste 1</translation>
    </message>
    <message>
        <source>Track 2/3</source>
        <translation>Piste 2/3</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Début</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Start after Seperator</source>
        <translation>Début après sép.</translation>
    </message>
    <message>
        <source>End after Seperator</source>
        <translation>Fin après sép.</translation>
    </message>
    <message>
        <source>Factory ID</source>
        <translation>ID usine</translation>
    </message>
    <message>
        <source>User Memory</source>
        <translation>Mémoire utilisateur</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binaire</translation>
    </message>
    <message>
        <source>Base 12</source>
        <translation>Base 12</translation>
    </message>
    <message>
        <source>No Filtering</source>
        <translation>Aucun filtrage</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtrer</translation>
    </message>
    <message>
        <source>Filter &amp; Send Good</source>
        <translation>Filtrer &amp; envoyer bons</translation>
    </message>
    <message>
        <source>1 Beep</source>
        <translation>1 bip</translation>
    </message>
    <message>
        <source>2 Beeps</source>
        <translation>2 bips</translation>
    </message>
    <message>
        <source>3 Beeps</source>
        <translation>3 bips</translation>
    </message>
    <message>
        <source>4 Beeps</source>
        <translation>4 bips</translation>
    </message>
    <message>
        <source>5 Beeps</source>
        <translation>5 bips</translation>
    </message>
    <message>
        <source>1x2 Blips</source>
        <translation>1x2 blips</translation>
    </message>
    <message>
        <source>2x2 Blips</source>
        <translation>2x2 blips</translation>
    </message>
    <message>
        <source>3x2 Blips</source>
        <translation>3x2 blips</translation>
    </message>
    <message>
        <source>Silence</source>
        <translation>Silence</translation>
    </message>
    <message>
        <source>Warble</source>
        <translation>Trille</translation>
    </message>
    <message>
        <source>Ramp Up</source>
        <translation>Rampe montante</translation>
    </message>
    <message>
        <source>Ramp Down</source>
        <translation>Rampe descendante</translation>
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
        <translation>Extension Wiegand</translation>
    </message>
    <message>
        <source>4 bit burst</source>
        <translation>Rafale 4 bits</translation>
    </message>
    <message>
        <source>4 bit burst w/o * #</source>
        <translation>Rafale 4 bits sans * #</translation>
    </message>
    <message>
        <source>8 bit burst</source>
        <translation>Rafale 8 bits</translation>
    </message>
    <message>
        <source>8 bit burst w/o * #</source>
        <translation>Rafale 8 bits sans * #</translation>
    </message>
    <message>
        <source>Baud Rate (mem 000)</source>
        <translation>Débit en bauds (mém. 000)</translation>
    </message>
    <message>
        <source>Parity (mem 001)</source>
        <translation>Parité (mém. 001)</translation>
    </message>
    <message>
        <source>Handshaking (mem 002)</source>
        <translation>Contrôle de flux (mém. 002)</translation>
    </message>
    <message>
        <source>Send Data Config (mem 003)</source>
        <translation>Format d&apos;envoi (mém. 003)</translation>
    </message>
    <message>
        <source>Start Data Character (mem 004)</source>
        <translation>Caractère de début (mém. 004)</translation>
    </message>
    <message>
        <source>End Data Character (mem 005)</source>
        <translation>Caractère de fin (mém. 005)</translation>
    </message>
    <message>
        <source>Separator Character (mem 006)</source>
        <translation>Caractère séparateur (mém. 006)</translation>
    </message>
    <message>
        <source>Site Code (mem 020-023)</source>
        <translation>Code site (mém. 020-023)</translation>
    </message>
    <message>
        <source>No. Bits in Site Code (mem 024)</source>
        <translation>Nb bits du code site (mém. 024)</translation>
    </message>
    <message>
        <source>No. Bits in User Code (mem 025)</source>
        <translation>Nb bits du code utilisateur (mém. 025)</translation>
    </message>
    <message>
        <source>No. Bits for Start Parity (mem 026)</source>
        <translation>Nb bits parité de début (mém. 026)</translation>
    </message>
    <message>
        <source>No. Bits for End Parity (mem 027)</source>
        <translation>Nb bits parité de fin (mém. 027)</translation>
    </message>
    <message>
        <source>Start Parity Polarity (mem 028)</source>
        <translation>Type de parité de début (mém. 028)</translation>
    </message>
    <message>
        <source>End Parity Polarity (mem 029)</source>
        <translation>Type de parité de fin (mém. 029)</translation>
    </message>
    <message>
        <source>RS232 Conversion Format (mem 030)</source>
        <translation>Format de conversion RS232 (mém. 030)</translation>
    </message>
    <message>
        <source>(Binary (ASCII) revision 2g onwards)</source>
        <translation>(Binaire (ASCII) dès la révision 2g)</translation>
    </message>
    <message>
        <source>Check Received Parity (mem 031)</source>
        <translation>Vérifier la parité reçue (mém. 031)</translation>
    </message>
    <message>
        <source>(revision 2b onwards)</source>
        <translation>(dès la révision 2b)</translation>
    </message>
    <message>
        <source>No. Characters to Read  (mem 040)</source>
        <translation>Nb caractères à lire (mém. 040)</translation>
    </message>
    <message>
        <source>Track Data Type (mem 041)</source>
        <translation>Type de données piste (mém. 041)</translation>
    </message>
    <message>
        <source>Read from Start or End (mem 042)</source>
        <translation>Lire depuis le début ou la fin (mém. 042)</translation>
    </message>
    <message>
        <source>(rev 2b, after Seperator 2e onwards)</source>
        <translation>(rév. 2b, après séparateur dès 2e)</translation>
    </message>
    <message>
        <source>Type of Data Bits to Read (mem 060)</source>
        <translation>Type de données à lire (mém. 060)</translation>
    </message>
    <message>
        <source>No. bits to Read (mem 061)</source>
        <translation>Nb bits à lire (mém. 061)</translation>
    </message>
    <message>
        <source>Memory Read Address (mem 062-063)</source>
        <translation>Adresse de lecture mémoire (mém. 062-063)</translation>
    </message>
    <message>
        <source>RS232 Conversion Format (mem 064)</source>
        <translation>Format de conversion RS232 (mém. 064)</translation>
    </message>
    <message>
        <source>Tarvik Conversion Format (mem 065)</source>
        <translation>Format de conversion Tarvik (mém. 065)</translation>
    </message>
    <message>
        <source>RS232 Filter Type (mem 080)</source>
        <translation>Type de filtre RS232 (mém. 080)</translation>
    </message>
    <message>
        <source>Good Response Character (mem 081)</source>
        <translation>Signal lecture correcte (mém. 081)</translation>
    </message>
    <message>
        <source>Bad Response Character (mem 082)</source>
        <translation>Signal lecture erronée (mém. 082)</translation>
    </message>
    <message>
        <source>Wiegand Conversion Mode (mem 083)</source>
        <translation>Mode de conversion Wiegand (mém. 083)</translation>
    </message>
    <message>
        <source>(burst modes valid revision 2c onwards)</source>
        <translation>(modes rafale dès la révision 2c)</translation>
    </message>
    <message>
        <source>Burst Mode Delay in 0.1secs (mem 084)</source>
        <translation>Délai du mode rafale en 0,1 s (mém. 084)</translation>
    </message>
    <message>
        <source>(revision 2e onwards)</source>
        <translation>(dès la révision 2e)</translation>
    </message>
    <message>
        <source>&amp;RS232 Settings</source>
        <translation>Paramètres &amp;RS232</translation>
    </message>
    <message>
        <source>&amp;Wiegand Settings</source>
        <translation>Paramètres &amp;Wiegand</translation>
    </message>
    <message>
        <source>&amp;Clock &amp;&amp; Data Settings</source>
        <translation>Paramètres &amp;Clock &amp;&amp; Data</translation>
    </message>
    <message>
        <source>&amp;iButton Settings</source>
        <translation>Paramètres &amp;iButton</translation>
    </message>
    <message>
        <source>&amp;Tarvik Settings</source>
        <translation>Paramètres &amp;Tarvik</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About...</source>
        <translation>À propos...</translation>
    </message>
    <message>
        <source>Programming Software</source>
        <translation>Logiciel de programmation</translation>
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
        <translation>Logo Orvane</translation>
    </message>
    <message>
        <source>Tarvik logo</source>
        <translation>Logo Tarvik</translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <source>Ba&amp;tch Programming...</source>
        <translation>&amp;Programmation en série...</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value.</source>
        <translation>« %1 » n&apos;est pas un nombre entier valide.</translation>
    </message>
    <message>
        <source>Error opening file &apos;%1&apos; for reading</source>
        <translation>Erreur à l&apos;ouverture du fichier « %1 » en lecture</translation>
    </message>
    <message>
        <source>

The work itself went ahead.</source>
        <translation>

Le travail lui-même a été effectué.</translation>
    </message>
    <message>
        <source>C&amp;OM Port</source>
        <translation>Port C&amp;OM</translation>
    </message>
    <message>
        <source>Current Series</source>
        <translation>Série actuelle</translation>
    </message>
    <message>
        <source>&amp;Get Settings From ZAM</source>
        <translation>&amp;Lire les paramètres du ZAM</translation>
    </message>
    <message>
        <source>&amp;Send Settings To ZAM</source>
        <translation>&amp;Envoyer les paramètres au ZAM</translation>
    </message>
    <message>
        <source>G&amp;et Series &amp;&amp; Revision</source>
        <translation>Lire série &amp;&amp; ré&amp;vision</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Load Settings</source>
        <translation>&amp;Charger les paramètres</translation>
    </message>
    <message>
        <source>&amp;Save Settings</source>
        <translation>&amp;Enregistrer les paramètres</translation>
    </message>
    <message>
        <source>&amp;Print Settings</source>
        <translation>&amp;Imprimer les paramètres</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historique...</translation>
    </message>
    <message>
        <source>History Se&amp;rver...</source>
        <translation>&amp;Serveur d&apos;historique...</translation>
    </message>
    <message>
        <source>&amp;Back Up Module Before Send</source>
        <translation>Sauvegarder le module avant l&apos;en&amp;voi</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos</translation>
    </message>
    <message>
        <source>The module&apos;s settings could not be backed up into the history %1: %2<byte value="xd"/><byte value="xd"/>Nothing was written to the module. Free the disk or the history, or turn off File, Back Up Module Before Send to send without a backup.</source>
        <translation>Les paramètres du module n&apos;ont pas pu être sauvegardés dans l&apos;historique %1 : %2<byte value="xd"/><byte value="xd"/>Rien n&apos;a été écrit dans le module. Libérez le disque ou l&apos;historique, ou désactivez Fichier, Sauvegarder le module avant l&apos;envoi pour envoyer sans sauvegarde.</translation>
    </message>
    <message>
        <source>History Server</source>
        <translation>Serveur d&apos;historique</translation>
    </message>
    <message>
        <source>Password for %1:</source>
        <translation>Mot de passe pour %1 :</translation>
    </message>
    <message>
        <source>

The entries stay on this computer and are uploaded when the server can be reached. The work itself goes on.</source>
        <translation>

Les entrées restent sur cet ordinateur et seront envoyées dès que le serveur sera joignable. Le travail lui-même continue.</translation>
    </message>
    <message>
        <source>%1 (absent)</source>
        <translation>%1 (absent)</translation>
    </message>
    <message>
        <source>The adapter last used is not plugged in:
%1
Plug it in, or choose another port.</source>
        <translation>L&apos;adaptateur utilisé en dernier n&apos;est pas branché :
%1
Branchez-le ou choisissez un autre port.</translation>
    </message>
    <message>
        <source>Module &amp;Label</source>
        <translation>Éti&amp;quette du module</translation>
    </message>
    <message>
        <source>none: the next entry gets no label</source>
        <translation>aucune : la prochaine entrée n&apos;aura pas d&apos;étiquette</translation>
    </message>
    <message>
        <source>The label the next Get or Send records with its history entries (Ctrl+B or Alt+L, then type or scan it). A completed Send clears it.</source>
        <translation>L&apos;étiquette que la prochaine lecture ou le prochain envoi enregistre avec ses entrées d&apos;historique (Ctrl+B ou Alt+Q, puis saisissez-la ou scannez-la). Un envoi terminé l&apos;efface.</translation>
    </message>
    <message>
        <source>A number from %1 to %2</source>
        <translation>Un nombre de %1 à %2</translation>
    </message>
    <message>
        <source>Check Serial &amp;Ports...</source>
        <translation>&amp;Vérifier les ports série...</translation>
    </message>
</context>
<context>
    <name>TPrintForm</name>
    <message>
        <source>Print Settings</source>
        <translation>Imprimer les paramètres</translation>
    </message>
    <message>
        <source>Label Setup</source>
        <translation>Mise en page</translation>
    </message>
    <message>
        <source>&amp;Left Margin</source>
        <translation>Marge &amp;gauche</translation>
    </message>
    <message>
        <source>&amp;Top Margin</source>
        <translation>Marge &amp;haute</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Paper &amp;Orientation</source>
        <translation>&amp;Orientation du papier</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Paysage</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>Select P&amp;rinter</source>
        <translation>Choisir l&apos;im&amp;primante</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>Poli&amp;ce</translation>
    </message>
    <message>
        <source>In millimetres</source>
        <translation>En millimètres</translation>
    </message>
</context>
</TS>
