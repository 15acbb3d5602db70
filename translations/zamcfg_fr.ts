<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AdapterInfo</name>
    <message>
        <source>driver: %1</source>
        <translation>pilote : %1</translation>
    </message>
    <message>
        <source>USB ids: %1:%2</source>
        <translation>identifiants USB : %1:%2</translation>
    </message>
    <message>
        <source>serial number: %1</source>
        <translation>numéro de série : %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>aucun</translation>
    </message>
    <message>
        <source>latency timer: %1 ms</source>
        <translation>temporisateur de latence : %1 ms</translation>
    </message>
    <message>
        <source>in Device Manager: %1</source>
        <translation>dans le Gestionnaire de périphériques : %1</translation>
    </message>
    <message>
        <source>device instance: %1</source>
        <translation>instance de périphérique : %1</translation>
    </message>
    <message>
        <source>kernel device: %1</source>
        <translation>périphérique noyau : %1</translation>
    </message>
    <message>
        <source>an FTDI chip</source>
        <translation>une puce FTDI</translation>
    </message>
    <message>
        <source>FTDI&apos;s VCP driver (the CDM package on FTDI&apos;s web site)</source>
        <translation>le pilote VCP de FTDI (le paquet CDM sur le site web de FTDI)</translation>
    </message>
    <message>
        <source>a Prolific PL2303</source>
        <translation>un Prolific PL2303</translation>
    </message>
    <message>
        <source>Prolific&apos;s PL2303 driver (on Prolific&apos;s web site)</source>
        <translation>le pilote PL2303 de Prolific (sur le site web de Prolific)</translation>
    </message>
    <message>
        <source>a WCH CH340 or CH341</source>
        <translation>un WCH CH340 ou CH341</translation>
    </message>
    <message>
        <source>WCH&apos;s CH340/CH341 driver (CH341SER, on WCH&apos;s web site)</source>
        <translation>le pilote CH340/CH341 de WCH (CH341SER, sur le site web de WCH)</translation>
    </message>
    <message>
        <source>a Silicon Labs CP210x</source>
        <translation>un Silicon Labs CP210x</translation>
    </message>
    <message>
        <source>Silicon Labs&apos; CP210x USB to UART bridge VCP driver (on Silicon Labs&apos; web site)</source>
        <translation>le pilote VCP du pont USB-UART CP210x de Silicon Labs (sur le site web de Silicon Labs)</translation>
    </message>
    <message>
        <source>a USB CDC serial device</source>
        <translation>un périphérique série USB CDC</translation>
    </message>
    <message>
        <source>Windows&apos; own usbser driver (Windows 10 and later install it by themselves; older Windows needs the adapter maker&apos;s .inf file)</source>
        <translation>le pilote usbser de Windows (Windows 10 et les versions suivantes l&apos;installent d&apos;eux-mêmes ; les versions plus anciennes ont besoin du fichier .inf du fabricant de l&apos;adaptateur)</translation>
    </message>
</context>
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
        <translation>Programmation par lots</translation>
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
        <translation>utilisé par un autre lot</translation>
    </message>
    <message>
        <source>the same port as %1: programmed there</source>
        <translation>même port que %1 : la programmation se fait sur celui-ci</translation>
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
        <source>module %1 found</source>
        <translation>module %1 détecté</translation>
    </message>
    <message>
        <source>Progress on %1</source>
        <translation>Progression sur %1</translation>
    </message>
    <message>
        <source>Label for %1</source>
        <translation>Étiquette pour %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a name, then what it says</comment>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>ticked</source>
        <translation>coché</translation>
    </message>
    <message>
        <source>not ticked</source>
        <translation>non coché</translation>
    </message>
    <message>
        <source>Write &amp;all addresses</source>
        <translation>Écrire &amp;toutes les adresses</translation>
    </message>
    <message>
        <source>Off: only the addresses the backup found different are written; the verify reads every address back.</source>
        <translation>Décoché : seules les adresses que la sauvegarde a trouvées différentes sont écrites ; la vérification relit toutes les adresses.</translation>
    </message>
    <message numerus="yes">
        <source>done, %n setting(s) not sent (see Last results): remove the module</source>
        <translation>
            <numerusform>terminé, %n réglage non envoyé (voir Derniers résultats) : retirez le module</numerusform>
            <numerusform>terminé, %n réglages non envoyés (voir Derniers résultats) : retirez le module</numerusform>
        </translation>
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
        <source>Check Serial &amp;Ports...</source>
        <translation>&amp;Contrôler les ports série...</translation>
    </message>
</context>
<context>
    <name>HeldPorts</name>
    <message>
        <source>Batch programming is using this port: stop it in the Batch Programming window first.</source>
        <translation>La programmation par lots utilise ce port : arrêtez-la d&apos;abord dans la fenêtre Programmation par lots.</translation>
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
    <message>
        <source>Relabel</source>
        <translation>Renommage</translation>
    </message>
    <message>
        <source>Retire</source>
        <translation>Retrait</translation>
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
        <translation>Le serveur d&apos;historique de l&apos;équipe, sous forme d&apos;adresse PostgreSQL. Chaque entrée est d&apos;abord conservée sur cet ordinateur, puis transmise au serveur dès qu&apos;il est joignable. Laissez vide pour ne garder l&apos;historique que sur cet ordinateur.</translation>
    </message>
    <message>
        <source>from %1, PGPASSWORD or a service file</source>
        <translation>depuis %1, PGPASSWORD ou un fichier de service</translation>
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
        <source>The address holds a password, and the settings never keep one. Put it in %1, or type it in the Password box for this run.</source>
        <translation>L&apos;adresse contient un mot de passe, et les réglages n&apos;en conservent jamais. Mettez-le dans %1, ou saisissez-le dans la case Mot de passe pour cette session.</translation>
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
        <translation>Serveur de &amp;laboratoire : l&apos;utiliser sans contrôler que c&apos;est celui de l&apos;équipe</translation>
    </message>
    <message>
        <source>The address does not check the server&apos;s certificate, so any computer that answers there would get the password and the history. Add sslmode=verify-full and sslrootcert naming the company&apos;s CA file; for a lab&apos;s server only, tick &quot;Lab server&quot;.</source>
        <translation>Avec cette adresse, le certificat du serveur n&apos;est pas contrôlé : tout ordinateur qui y répond recevrait le mot de passe et l&apos;historique. Ajoutez sslmode=verify-full et sslrootcert avec le fichier de l&apos;AC de l&apos;entreprise ; pour un serveur de laboratoire seulement, cochez « Serveur de laboratoire ».</translation>
    </message>
    <message>
        <source>The history server is used without checking that it is the team&apos;s: the password and the history go to whichever computer answers at the address. Use this for a lab&apos;s server only.</source>
        <translation>Le serveur d&apos;historique est utilisé sans contrôler que c&apos;est celui de l&apos;équipe : le mot de passe et l&apos;historique vont à l&apos;ordinateur qui répond à l&apos;adresse. À réserver à un serveur de laboratoire.</translation>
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
    <message>
        <source>unknown since partial Restore</source>
        <translation>inconnu depuis une restauration incomplète</translation>
    </message>
    <message>
        <source>unknown since partial Send</source>
        <translation>inconnu depuis un envoi incomplet</translation>
    </message>
    <message>
        <source>unknown since partial Restore at %1</source>
        <translation>inconnu depuis une restauration incomplète à %1</translation>
    </message>
    <message>
        <source>unknown since partial Send at %1</source>
        <translation>inconnu depuis un envoi incomplet à %1</translation>
    </message>
    <message>
        <source>Relabelled from &quot;%1&quot;</source>
        <translation>Renommé depuis &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Retired</source>
        <translation>Retiré</translation>
    </message>
    <message>
        <source>Relabelled to &quot;%1&quot;</source>
        <translation>Renommé en &quot;%1&quot;</translation>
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
        <translation>Les paramètres de l&apos;entrée %1 ont été renvoyés.</translation>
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
        <translation>Chaque adresse a été relue telle qu&apos;envoyée.</translation>
    </message>
    <message>
        <source>Read back differently: mem %1.</source>
        <translation>Relecture différente : mém. %1.</translation>
    </message>
    <message>
        <source>It holds no complete settings: the transfer ended early.</source>
        <translation>Elle ne contient pas de paramètres complets : le transfert s&apos;est terminé prématurément.</translation>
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
        <translation>Transmis au serveur par</translation>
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
        <translation>non transmis</translation>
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
        <source>Clear Text Filter</source>
        <translation>Effacer le filtre de texte</translation>
    </message>
    <message>
        <source>Clear Label Filter</source>
        <translation>Effacer le filtre d&apos;étiquette</translation>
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
        <translation>en attente d&apos;un module</translation>
    </message>
    <message>
        <source>identifying</source>
        <translation>identification en cours</translation>
    </message>
    <message>
        <source>backing up</source>
        <translation>sauvegarde en cours</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>programmation en cours</translation>
    </message>
    <message>
        <source>verifying</source>
        <translation>vérification en cours</translation>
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
        <translation>« %1 » a déjà été attribuée à un module dans ce lot (sur %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already in the history for a module%2: entry #%3 of %4 on %5.</source>
        <translation>« %1 » figure déjà dans l&apos;historique pour un module%2 : entrée n° %3 du %4 sur %5.</translation>
    </message>
    <message>
        <source> of site &quot;%1&quot;</source>
        <translation> du site « %1 »</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already in the team&apos;s history for a module%2: recorded on the computer %3 on %4 at %5.</source>
        <translation>« %1 » figure déjà dans l&apos;historique de l&apos;équipe pour un module%2 : enregistré sur l&apos;ordinateur %3 le %4 sur %5.</translation>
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
        <translation>Assurez-vous que le cavalier Link 1 est retiré, que le ZAM est en mode programmation et que le bon port COM est choisi.</translation>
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
        <source>Error opening file &apos;%1&apos; for reading</source>
        <translation>Erreur à l&apos;ouverture du fichier « %1 » en lecture</translation>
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
    <message>
        <source>Clear Site Code</source>
        <translation>Effacer le code site</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>&amp;Relabel Module...</source>
        <translation>&amp;Renommer le module...</translation>
    </message>
    <message>
        <source>Re&amp;tire Module</source>
        <translation>Retirer le mo&amp;dule</translation>
    </message>
    <message>
        <source>Relabel Module</source>
        <translation>Renommer le module</translation>
    </message>
    <message>
        <source>The module&apos;s new label (now &quot;%1&quot;):</source>
        <translation>Nouvelle étiquette du module (actuellement &quot;%1&quot;) :</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already names a module; retire it first.</source>
        <translation>&quot;%1&quot; désigne déjà un module ; retirez-le d&apos;abord.</translation>
    </message>
    <message>
        <source>Take &quot;%1&quot; off the list of modules? Its entries stay in the history.</source>
        <translation>Retirer &quot;%1&quot; de la liste des modules ? Ses entrées restent dans l&apos;historique.</translation>
    </message>
    <message>
        <source>%1 labelled module(s), each with its latest known settings (from its latest Get, backup, Send or read back).</source>
        <translation>%1 module(s) étiqueté(s), chacun avec ses derniers paramètres connus (de sa dernière lecture, sauvegarde, de son dernier envoi ou de sa relecture).</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Site</translation>
    </message>
</context>
<context>
    <name>OpenFailure</name>
    <message>
        <source>Permission denied: %1 belongs to the group &quot;%2&quot;. Ask for membership of that group, then log in again.</source>
        <translation>Permission refusée : %1 appartient au groupe « %2 ». Demandez à faire partie de ce groupe, puis reconnectez-vous.</translation>
    </message>
    <message>
        <source>The device %1 is busy: it is in use by another program. Close that program, then try again (zamctl doctor %1 names it).</source>
        <translation>Le périphérique %1 est occupé : un autre programme l&apos;utilise. Fermez ce programme, puis réessayez (zamctl doctor %1 l&apos;indique).</translation>
    </message>
    <message>
        <source>There is no port %1 on this computer: the adapter may be unplugged, or Windows may have given it another COM number.</source>
        <translation>Il n&apos;y a pas de port %1 sur cet ordinateur : l&apos;adaptateur est peut-être débranché, ou Windows lui a attribué un autre numéro COM.</translation>
    </message>
    <message>
        <source>The device %1 does not exist: the adapter may be unplugged.</source>
        <translation>Le périphérique %1 n&apos;existe pas : l&apos;adaptateur est peut-être débranché.</translation>
    </message>
    <message>
        <source>The device %1 cannot be examined: %2</source>
        <translation>Le périphérique %1 ne peut pas être examiné : %2</translation>
    </message>
    <message>
        <source>The port %1 is busy: another program is using it. Close that program, then try again.</source>
        <translation>Le port %1 est occupé : un autre programme l&apos;utilise. Fermez ce programme, puis réessayez.</translation>
    </message>
    <message>
        <source>The device %1 is busy: another program is using it (%2).</source>
        <translation>Le périphérique %1 est occupé : un autre programme l&apos;utilise (%2).</translation>
    </message>
</context>
<context>
    <name>PortCheck</name>
    <message>
        <source>device</source>
        <translation>périphérique</translation>
    </message>
    <message>
        <source>access</source>
        <translation>accès</translation>
    </message>
    <message>
        <source>adapter</source>
        <translation>adaptateur</translation>
    </message>
    <message>
        <source>driver</source>
        <translation>pilote</translation>
    </message>
    <message>
        <source>holders</source>
        <translation>occupants</translation>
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
        <translation>latence</translation>
    </message>
    <message>
        <source>cts</source>
        <translation>cts</translation>
    </message>
    <message>
        <source>Each reply waits in the adapter until the timer runs out. A Get is %1 exchanges (the probe, the identify request and %2 reads, %3 bytes: %4 on the line at 9600 bit/s); at %5 ms each reply adds up to %5 ms: up to %6 in all, against %7 at 1 ms. A Send is %1 exchanges too (%8 bytes, %9 on the line): up to %10 against %11, and its backup Get before it costs the same again.</source>
        <translation>Chaque réponse attend dans l&apos;adaptateur jusqu&apos;à l&apos;expiration du temporisateur. Une lecture compte %1 échanges (la sonde, la demande d&apos;identification et %2 lectures d&apos;adresse, %3 octets : %4 sur la ligne à 9600 bit/s) ; à %5 ms, chaque réponse ajoute jusqu&apos;à %5 ms : jusqu&apos;à %6 au total, contre %7 à 1 ms. Un envoi compte aussi %1 échanges (%8 octets, %9 sur la ligne) : jusqu&apos;à %10 contre %11, et la lecture de sauvegarde qui le précède coûte autant.</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>PROBLEM</source>
        <translation>PROBLÈME</translation>
    </message>
    <message>
        <source>why:</source>
        <translation>pourquoi :</translation>
    </message>
    <message>
        <source>fix:</source>
        <translation>correction :</translation>
    </message>
    <message>
        <source>%1 disappeared while it was checked.</source>
        <translation>%1 a disparu pendant le contrôle.</translation>
    </message>
    <message>
        <source>The adapter was unplugged, or its driver let it go, during the check: what was found before that no longer holds. Plug it in and check again.</source>
        <translation>L&apos;adaptateur a été débranché pendant le contrôle, ou son pilote l&apos;a libéré : ce qui avait été trouvé avant ne vaut plus. Branchez-le et contrôlez à nouveau.</translation>
    </message>
    <message>
        <source>CTS is on: something powered is on the line (a module in program mode asserts it).</source>
        <translation>CTS est actif : un appareil alimenté est sur la ligne (un module en mode programmation active CTS).</translation>
    </message>
    <message>
        <source>a pseudo-terminal has no CTS line; not checked.</source>
        <translation>un pseudo-terminal n&apos;a pas de ligne CTS ; non contrôlé.</translation>
    </message>
    <message>
        <source>the driver reports no modem lines; CTS not checked.</source>
        <translation>le pilote ne signale aucune ligne modem ; CTS non contrôlé.</translation>
    </message>
    <message>
        <source>could not open it to read CTS: %1</source>
        <translation>impossible de l&apos;ouvrir pour lire CTS : %1</translation>
    </message>
    <message>
        <source>What stops this check stops a Get and a Send too.</source>
        <translation>Ce qui empêche ce contrôle empêche aussi la lecture et l&apos;envoi.</translation>
    </message>
    <message>
        <source>CTS is off.</source>
        <translation>CTS est inactif.</translation>
    </message>
    <message>
        <source>The module sends nothing and takes nothing while CTS is off: every Get and Send ends with &quot;Could not send request to ZAM.&quot; Check that the module is powered, that the cable is plugged into the module&apos;s RS-232 socket, and that it carries RTS and CTS (a three-wire cable does not).</source>
        <translation>Tant que CTS est inactif, le module n&apos;envoie et n&apos;accepte rien : chaque lecture et chaque envoi se termine par « Impossible d&apos;envoyer la requête au ZAM. » Contrôlez que le module est alimenté, que le câble est branché sur la prise RS-232 du module et qu&apos;il porte RTS et CTS (un câble à trois fils ne les porte pas).</translation>
    </message>
    <message>
        <source> Then unplug the adapter and plug it in again.</source>
        <translation> Débranchez ensuite l&apos;adaptateur et rebranchez-le.</translation>
    </message>
    <message>
        <source>%1 may open it (the device&apos;s access list allows it, as udev gives it to the user at the seat).</source>
        <translation>%1 peut l&apos;ouvrir (la liste d&apos;accès du périphérique l&apos;autorise, comme udev la donne à l&apos;utilisateur du poste).</translation>
    </message>
    <message>
        <source>%1 may open it.</source>
        <translation>%1 peut l&apos;ouvrir.</translation>
    </message>
    <message>
        <source>zamcfg opens the port to read and write; without that right every Get and Send ends with &quot;Unable to open&quot;.</source>
        <translation>zamcfg ouvre le port en lecture et en écriture ; sans ce droit, chaque lecture et chaque envoi se termine par « Impossible d&apos;ouvrir ».</translation>
    </message>
    <message>
        <source>%1 may not open it: the group %2 has no read and write right on it.</source>
        <translation>%1 ne peut pas l&apos;ouvrir : le groupe %2 n&apos;a pas le droit de lecture et d&apos;écriture dessus.</translation>
    </message>
    <message>
        <source> The change lasts until the next plug; a udev rule with MODE=&quot;0660&quot; keeps it.</source>
        <translation> La modification dure jusqu&apos;au prochain branchement ; une règle udev avec MODE=&quot;0660&quot; la rend permanente.</translation>
    </message>
    <message>
        <source>%1 may not open it: only its owner may.</source>
        <translation>%1 ne peut pas l&apos;ouvrir : seul son propriétaire le peut.</translation>
    </message>
    <message>
        <source> The change lasts until the next plug; a udev rule with GROUP=&quot;dialout&quot;, MODE=&quot;0660&quot; keeps it.</source>
        <translation> La modification dure jusqu&apos;au prochain branchement ; une règle udev avec GROUP=&quot;dialout&quot;, MODE=&quot;0660&quot; la rend permanente.</translation>
    </message>
    <message>
        <source>%1 is in the group %2, but not in this login session yet.</source>
        <translation>%1 est dans le groupe %2, mais pas encore dans cette session.</translation>
    </message>
    <message>
        <source> A group joined takes effect at the next login: log out and in again, or give it to this terminal only with newgrp.</source>
        <translation> Un groupe rejoint ne prend effet qu&apos;à la prochaine connexion : déconnectez-vous et reconnectez-vous, ou donnez-le à ce seul terminal avec newgrp.</translation>
    </message>
    <message>
        <source>%1 may not open it: not in the group %2.</source>
        <translation>%1 ne peut pas l&apos;ouvrir : pas dans le groupe %2.</translation>
    </message>
    <message>
        <source> After joining the group, log out and in again.</source>
        <translation> Après avoir rejoint le groupe, déconnectez-vous et reconnectez-vous.</translation>
    </message>
    <message>
        <source>ModemManager, which probes every new modem-like port</source>
        <translation>ModemManager, qui sonde chaque nouveau port de type modem</translation>
    </message>
    <message>
        <source>brltty, the braille display daemon</source>
        <translation>brltty, le service des afficheurs braille</translation>
    </message>
    <message>
        <source>a terminal program</source>
        <translation>un programme de terminal</translation>
    </message>
    <message>
        <source>another zamcfg or zamctl</source>
        <translation>un autre zamcfg ou zamctl</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>un autre programme</translation>
    </message>
    <message>
        <source>no other process has it open.</source>
        <translation>aucun autre processus ne l&apos;a ouvert.</translation>
    </message>
    <message>
        <source>only the virtual module %1 has it open.</source>
        <translation>seul le module virtuel %1 l&apos;a ouvert.</translation>
    </message>
    <message>
        <source> (Processes of other users, %1, could not be looked into; run as root to see them.)</source>
        <translation> (Les processus d&apos;autres utilisateurs, %1, n&apos;ont pas pu être examinés ; lancez en root pour les voir.)</translation>
    </message>
    <message>
        <source> The modemmanager line gives the rule that keeps ModemManager away for good; stopping it lasts until the next start.</source>
        <translation> La ligne modemmanager donne la règle qui écarte ModemManager pour de bon ; l&apos;arrêter ne dure que jusqu&apos;au prochain démarrage.</translation>
    </message>
    <message>
        <source> The brltty line says how to keep brltty away for good; stopping it lasts until the next start.</source>
        <translation> La ligne brltty indique comment écarter brltty pour de bon ; l&apos;arrêter ne dure que jusqu&apos;au prochain démarrage.</translation>
    </message>
    <message>
        <source> Close %1 (pid %2), or end it.</source>
        <translation> Fermez %1 (pid %2), ou terminez-le.</translation>
    </message>
    <message>
        <source>held open by %1.</source>
        <translation>ouvert par %1.</translation>
    </message>
    <message>
        <source>zamcfg opens the port alone; while another program has it, opening fails or its bytes get mixed into the module&apos;s replies.</source>
        <translation>zamcfg ouvre le port seul ; tant qu&apos;un autre programme l&apos;occupe, l&apos;ouverture échoue ou ses octets se mêlent aux réponses du module.</translation>
    </message>
    <message>
        <source>brltty&apos;s rules are not installed.</source>
        <translation>Les règles de brltty ne sont pas installées.</translation>
    </message>
    <message>
        <source>brltty&apos;s rules are masked.</source>
        <translation>Les règles de brltty sont masquées.</translation>
    </message>
    <message>
        <source>brltty is installed and its rules (%1) claim adapters with this chip (%2:%3).</source>
        <translation>brltty est installé et ses règles (%1) revendiquent les adaptateurs dotés de cette puce (%2:%3).</translation>
    </message>
    <message>
        <source>brltty takes such an adapter for a braille display when it is plugged in, holds it or makes the port vanish: the module cannot be reached. The commands mask its rules, which keeps a braille display working; without one, removing brltty (sudo apt remove brltty) does it too.</source>
        <translation>brltty prend un tel adaptateur pour un afficheur braille quand il est branché, l&apos;occupe ou fait disparaître le port : le module est injoignable. Les commandes masquent ses règles, ce qui laisse fonctionner un afficheur braille ; sans afficheur, supprimer brltty (sudo apt remove brltty) suffit aussi.</translation>
    </message>
    <message>
        <source>brltty is installed, but its rules leave this adapter alone.</source>
        <translation>brltty est installé, mais ses règles laissent cet adaptateur tranquille.</translation>
    </message>
    <message>
        <source>ModemManager is not running.</source>
        <translation>ModemManager ne tourne pas.</translation>
    </message>
    <message>
        <source>ModemManager is running; it leaves ports like this one alone.</source>
        <translation>ModemManager tourne ; il laisse tranquilles les ports comme celui-ci.</translation>
    </message>
    <message>
        <source>ModemManager is running; a udev rule tells it to leave this port alone.</source>
        <translation>ModemManager tourne ; une règle udev lui dit de laisser ce port tranquille.</translation>
    </message>
    <message>
        <source>ModemManager is running and no rule tells it to leave this port alone.</source>
        <translation>ModemManager tourne et aucune règle ne lui dit de laisser ce port tranquille.</translation>
    </message>
    <message>
        <source>It opens every new ttyUSB and ttyACM port for some seconds and sends AT commands: the module may take them for requests, and zamcfg cannot open the port meanwhile.</source>
        <translation>Il ouvre chaque nouveau port ttyUSB et ttyACM pendant quelques secondes et envoie des commandes AT : le module peut les prendre pour des requêtes, et zamcfg ne peut pas ouvrir le port pendant ce temps.</translation>
    </message>
    <message>
        <source>latency timer %1 ms: replies come at once.</source>
        <translation>temporisateur de latence %1 ms : les réponses arrivent aussitôt.</translation>
    </message>
    <message>
        <source>latency timer %1 ms (%2)</source>
        <translation>temporisateur de latence %1 ms (%2)</translation>
    </message>
    <message>
        <source>: zamcfg sets the driver&apos;s low-latency flag when it opens the port, which runs the adapter at 1 ms until it closes.</source>
        <translation> : zamcfg active l&apos;indicateur de faible latence du pilote à l&apos;ouverture du port, ce qui fait tourner l&apos;adaptateur à 1 ms jusqu&apos;à la fermeture.</translation>
    </message>
    <message>
        <source>: zamcfg sets it to 1 ms when it opens the port, and puts it back at close.</source>
        <translation> : zamcfg le règle à 1 ms à l&apos;ouverture du port et le rétablit à la fermeture.</translation>
    </message>
    <message>
        <source> zamcfg may not write the file, and the driver has no low-latency setting of its own: a udev rule sets the timer.</source>
        <translation> zamcfg n&apos;a pas le droit d&apos;écrire ce fichier, et le pilote n&apos;a pas de réglage de faible latence : une règle udev règle le temporisateur.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 n&apos;existe pas.</translation>
    </message>
    <message>
        <source>There is no port to open: the adapter is unplugged, or named otherwise now. Plug it in, then list the ports by their names.</source>
        <translation>Il n&apos;y a pas de port à ouvrir : l&apos;adaptateur est débranché, ou porte un autre nom maintenant. Branchez-le, puis listez les ports par leurs noms.</translation>
    </message>
    <message>
        <source>%1 cannot be examined: %2</source>
        <translation>%1 ne peut pas être examiné : %2</translation>
    </message>
    <message>
        <source>character device</source>
        <translation>périphérique caractère</translation>
    </message>
    <message>
        <source>%1: %2, owner %3, group %4, mode %5</source>
        <translation>%1 : %2, propriétaire %3, groupe %4, mode %5</translation>
    </message>
    <message>
        <source>the device is not configured correctly</source>
        <translation>le périphérique n&apos;est pas configuré correctement</translation>
    </message>
    <message>
        <source>the device cannot start</source>
        <translation>le périphérique ne peut pas démarrer</translation>
    </message>
    <message>
        <source>its driver must be reinstalled</source>
        <translation>son pilote doit être réinstallé</translation>
    </message>
    <message>
        <source>the device is disabled</source>
        <translation>le périphérique est désactivé</translation>
    </message>
    <message>
        <source>the drivers for this device are not installed</source>
        <translation>les pilotes de ce périphérique ne sont pas installés</translation>
    </message>
    <message>
        <source>Windows cannot load its driver</source>
        <translation>Windows ne peut pas charger son pilote</translation>
    </message>
    <message>
        <source>its driver is missing or damaged</source>
        <translation>son pilote est absent ou endommagé</translation>
    </message>
    <message>
        <source>Windows stopped it because it reported problems</source>
        <translation>Windows l&apos;a arrêté parce qu&apos;il a signalé des problèmes</translation>
    </message>
    <message>
        <source>Windows cannot verify its driver&apos;s signature</source>
        <translation>Windows ne peut pas vérifier la signature de son pilote</translation>
    </message>
    <message>
        <source>the adapter</source>
        <translation>l&apos;adaptateur</translation>
    </message>
    <message>
        <source>the port %1</source>
        <translation>le port %1</translation>
    </message>
    <message>
        <source>its driver (%1) is installed and Windows reports no problem with it.</source>
        <translation>son pilote (%1) est installé et Windows ne signale aucun problème.</translation>
    </message>
    <message>
        <source>a USB serial adapter</source>
        <translation>un adaptateur USB-série</translation>
    </message>
    <message>
        <source>the driver of the adapter&apos;s maker</source>
        <translation>le pilote du fabricant de l&apos;adaptateur</translation>
    </message>
    <message>
        <source>then unplug the adapter and plug it in again: Device Manager lists it under Ports (COM &amp; LPT) with its COM name</source>
        <translation>débranchez ensuite l&apos;adaptateur et rebranchez-le : le Gestionnaire de périphériques le liste sous Ports (COM et LPT) avec son nom COM</translation>
    </message>
    <message>
        <source>Without a working driver Windows makes no COM port of the adapter: no program can reach the module through it.</source>
        <translation>Sans pilote fonctionnel, Windows ne fait pas de port COM de l&apos;adaptateur : aucun programme ne peut atteindre le module par lui.</translation>
    </message>
    <message>
        <source>Windows keeps a record of %1 that has no driver, and so no COM port; whether it is plugged in now, Windows did not say.</source>
        <translation>Windows garde la trace d&apos;un appareil sans pilote, et donc sans port COM : %1 ; Windows n&apos;a pas dit s&apos;il est branché maintenant.</translation>
    </message>
    <message>
        <source>%1 is plugged in, but Windows has no driver for it: it has no COM port.</source>
        <translation>%1 est branché, mais Windows n&apos;a pas de pilote pour lui : il n&apos;a pas de port COM.</translation>
    </message>
    <message>
        <source>Device Manager &gt; Other devices &gt; %1 &gt; Update driver &gt; Search automatically for drivers</source>
        <translation>Gestionnaire de périphériques &gt; Autres périphériques &gt; %1 &gt; Mettre à jour le pilote &gt; Rechercher automatiquement les pilotes</translation>
    </message>
    <message>
        <source>let Windows install %1: %2</source>
        <translation>laissez Windows installer %1 : %2</translation>
    </message>
    <message>
        <source>install %1; or let Windows look for it: %2</source>
        <translation>installez %1 ; ou laissez Windows le chercher : %2</translation>
    </message>
    <message>
        <source>%1 is plugged in, but its driver (%2) does not work: Device Manager shows code %3</source>
        <translation>%1 est branché, mais son pilote (%2) ne fonctionne pas : le Gestionnaire de périphériques affiche le code %3</translation>
    </message>
    <message>
        <source>Device Manager &gt; %1 &gt; Enable device</source>
        <translation>Gestionnaire de périphériques &gt; %1 &gt; Activer le périphérique</translation>
    </message>
    <message>
        <source>Device Manager &gt; %1 &gt; Properties &gt; General gives Windows&apos; words for code %2; reinstall the driver: Uninstall device, then install %3</source>
        <translation>Gestionnaire de périphériques &gt; %1 &gt; Propriétés &gt; Général donne les mots de Windows pour le code %2 ; réinstallez le pilote : Désinstaller l&apos;appareil, puis installez %3</translation>
    </message>
    <message>
        <source>zamcfg opens the port alone; while another program has it, Windows refuses zamcfg the port and every Get and Send ends with &quot;Unable to open&quot;.</source>
        <translation>zamcfg ouvre le port seul ; tant qu&apos;un autre programme l&apos;occupe, Windows refuse le port à zamcfg et chaque lecture et chaque envoi se termine par « Impossible d&apos;ouvrir ».</translation>
    </message>
    <message>
        <source>close %1 (pid %2), or: taskkill /PID %2</source>
        <translation>fermez %1 (pid %2), ou : taskkill /PID %2</translation>
    </message>
    <message>
        <source>Windows refuses to open it (%1): another program has it open.</source>
        <translation>Windows refuse de l&apos;ouvrir (%1) : un autre programme l&apos;a ouvert.</translation>
    </message>
    <message>
        <source>close the program that uses %1: a terminal program, another zamcfg or zamctl, or a modem, GPS or phone tool</source>
        <translation>fermez le programme qui utilise %1 : un programme de terminal, un autre zamcfg ou zamctl, ou un outil de modem, de GPS ou de téléphone</translation>
    </message>
    <message>
        <source> Windows names no device behind %1 to look for among the programs&apos; handles.</source>
        <translation> Windows ne nomme aucun périphérique derrière %1 à chercher parmi les handles des programmes.</translation>
    </message>
    <message>
        <source> The search for it among the programs did not finish.</source>
        <translation> La recherche parmi les programmes n&apos;a pas abouti.</translation>
    </message>
    <message>
        <source> Which one, Windows does not tell this account: %1 processes of other accounts, of services or of the system could not be looked into.</source>
        <translation> Lequel, Windows ne le dit pas à ce compte : %1 processus d&apos;autres comptes, de services ou du système n&apos;ont pas pu être examinés.</translation>
    </message>
    <message>
        <source>to see which program it is: zamctl doctor --port %1, in a Command Prompt run as administrator</source>
        <translation>pour voir de quel programme il s&apos;agit : zamctl doctor --port %1, dans une invite de commandes lancée en administrateur</translation>
    </message>
    <message>
        <source> None of the programs Windows shows to this account holds it.</source>
        <translation> Aucun des programmes que Windows montre à ce compte ne l&apos;occupe.</translation>
    </message>
    <message>
        <source>LatencyTimer in %1</source>
        <translation>LatencyTimer dans %1</translation>
    </message>
    <message>
        <source>latency timer %1 ms (%2).</source>
        <translation>temporisateur de latence %1 ms (%2).</translation>
    </message>
    <message>
        <source> zamcfg cannot lower it on Windows: the FTDI driver reads it from the registry, where only an administrator may change it.</source>
        <translation> zamcfg ne peut pas le réduire sous Windows : le pilote FTDI le lit dans le registre, où seul un administrateur peut le modifier.</translation>
    </message>
    <message>
        <source>Device Manager &gt; Ports (COM &amp; LPT) &gt; %1 &gt; Properties &gt; Port Settings &gt; Advanced... &gt; Latency Timer (msec): 1 &gt; OK</source>
        <translation>Gestionnaire de périphériques &gt; Ports (COM et LPT) &gt; %1 &gt; Propriétés &gt; Paramètres du port &gt; Avancé... &gt; Latency Timer (msec) : 1 &gt; OK</translation>
    </message>
    <message>
        <source>then unplug the adapter and plug it in again</source>
        <translation>débranchez ensuite l&apos;adaptateur et rebranchez-le</translation>
    </message>
    <message>
        <source>%1 does not exist: Windows lists no serial port of that name.</source>
        <translation>%1 n&apos;existe pas : Windows ne liste aucun port série de ce nom.</translation>
    </message>
    <message>
        <source>There is no port to open: the adapter is unplugged, has no working driver, or Windows gave it another name.</source>
        <translation>Il n&apos;y a pas de port à ouvrir : l&apos;adaptateur est débranché, n&apos;a pas de pilote fonctionnel, ou Windows lui a donné un autre nom.</translation>
    </message>
    <message>
        <source> Windows lists no serial port at all.</source>
        <translation> Windows ne liste aucun port série.</translation>
    </message>
    <message>
        <source> Windows lists: %1.</source>
        <translation> Windows liste : %1.</translation>
    </message>
    <message>
        <source>plug the adapter in, then open Device Manager (Win+X &gt; Device Manager) and look under Ports (COM &amp; LPT): the adapter shows as, for example, &quot;USB Serial Port (COM5)&quot;; COM5 is the name to give</source>
        <translation>branchez l&apos;adaptateur, puis ouvrez le Gestionnaire de périphériques (Win+X &gt; Gestionnaire de périphériques) et regardez sous Ports (COM et LPT) : l&apos;adaptateur apparaît par exemple comme « USB Serial Port (COM5) » ; COM5 est le nom à donner</translation>
    </message>
    <message>
        <source>%1: not among the serial ports Windows lists, but it opens.</source>
        <translation>%1 : absent des ports série que liste Windows, mais il s&apos;ouvre.</translation>
    </message>
    <message>
        <source>no other program has it open.</source>
        <translation>aucun autre programme ne l&apos;a ouvert.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>%1 with %2</source>
        <translation>%1 avec %2</translation>
    </message>
</context>
<context>
    <name>PortCheckDialog</name>
    <message>
        <source>Check Serial Ports</source>
        <translation>Contrôler les ports série</translation>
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
        <translation>Contrôler à &amp;nouveau</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>No serial port found. Plug the adapter in and check again.</source>
        <translation>Aucun port série trouvé. Branchez l&apos;adaptateur et contrôlez à nouveau.</translation>
    </message>
    <message>
        <source>No port to check.</source>
        <translation>Aucun port à contrôler.</translation>
    </message>
    <message>
        <source>All fine.</source>
        <translation>Tout va bien.</translation>
    </message>
    <message numerus="yes">
        <source>Problems found on %n port(s): each PROBLEM line says why it matters and the fix to type.</source>
        <translation>
            <numerusform>Problèmes trouvés sur %n port : chaque ligne PROBLÈME dit pourquoi c&apos;est important et la correction à taper.</numerusform>
            <numerusform>Problèmes trouvés sur %n ports : chaque ligne PROBLÈME dit pourquoi c&apos;est important et la correction à taper.</numerusform>
        </translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Ports checked</source>
        <translation>Ports vérifiés</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Vérification...</translation>
    </message>
    <message>
        <source>Checking %1 (%2 of %3)...</source>
        <translation>Vérification de %1 (%2 sur %3)...</translation>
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
    <name>RevisionWarning</name>
    <message>
        <source>mem %1</source>
        <comment>an address no control shows</comment>
        <translation>mém. %1</translation>
    </message>
    <message>
        <source>%1: not sent, needs revision %2; module is %3</source>
        <comment>a setting, the revision that has it, the module&apos;s series and revision</comment>
        <translation>%1 : non envoyé, nécessite la révision %2 ; le module est en %3</translation>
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
        <translation>Ne pas contrôler</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Contrôler</translation>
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
        <translation>Filtrer et envoyer les bons</translation>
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
        <translation>Nb de bits du code site (mém. 024)</translation>
    </message>
    <message>
        <source>No. Bits in User Code (mem 025)</source>
        <translation>Nb de bits du code utilisateur (mém. 025)</translation>
    </message>
    <message>
        <source>No. Bits for Start Parity (mem 026)</source>
        <translation>Nb de bits de parité de début (mém. 026)</translation>
    </message>
    <message>
        <source>No. Bits for End Parity (mem 027)</source>
        <translation>Nb de bits de parité de fin (mém. 027)</translation>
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
        <translation>Contrôler la parité reçue (mém. 031)</translation>
    </message>
    <message>
        <source>(revision 2b onwards)</source>
        <translation>(dès la révision 2b)</translation>
    </message>
    <message>
        <source>No. Characters to Read  (mem 040)</source>
        <translation>Nb de caractères à lire (mém. 040)</translation>
    </message>
    <message>
        <source>Track Data Type (mem 041)</source>
        <translation>Type de données de piste (mém. 041)</translation>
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
        <translation>Nb de bits à lire (mém. 061)</translation>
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
        <translation>Signal de lecture correcte (mém. 081)</translation>
    </message>
    <message>
        <source>Bad Response Character (mem 082)</source>
        <translation>Signal de lecture erronée (mém. 082)</translation>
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
        <translation>&amp;Programmation par lots...</translation>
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
        <translation>Lire la série et la ré&amp;vision</translation>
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

Les entrées restent sur cet ordinateur et seront transmises au serveur dès qu&apos;il sera joignable. Le travail lui-même continue.</translation>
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
        <translation>&amp;Contrôler les ports série...</translation>
    </message>
    <message>
        <source>(absent) %1</source>
        <translation>(absent) %1</translation>
    </message>
    <message>
        <source>Absent adapter: %1</source>
        <translation>Adaptateur absent : %1</translation>
    </message>
    <message>
        <source>Settings read from module %1</source>
        <translation>Paramètres lus depuis le module %1</translation>
    </message>
    <message>
        <source>Settings sent</source>
        <translation>Paramètres envoyés</translation>
    </message>
    <message>
        <source>Series and revision read: %1</source>
        <translation>Série et révision lues : %1</translation>
    </message>
    <message>
        <source>Clear Module Label</source>
        <translation>Effacer l&apos;étiquette du module</translation>
    </message>
    <message numerus="yes">
        <source>The settings read differ from the latest known settings of &quot;%1&quot; at %n address(es) (%2 of %3).

Is this still the module &quot;%1&quot;?

Yes: the Get is recorded under this label. No: the label is cleared and the Get is recorded without one.</source>
        <translation>
            <numerusform>Les paramètres lus diffèrent des derniers paramètres connus de « %1 » à %n adresse (%2 du %3).

Est-ce toujours le module « %1 » ?

Oui : la lecture est enregistrée sous cette étiquette. Non : l&apos;étiquette est effacée et la lecture est enregistrée sans étiquette.</numerusform>
            <numerusform>Les paramètres lus diffèrent des derniers paramètres connus de « %1 » à %n adresses (%2 du %3).

Est-ce toujours le module « %1 » ?

Oui : la lecture est enregistrée sous cette étiquette. Non : l&apos;étiquette est effacée et la lecture est enregistrée sans étiquette.</numerusform>
        </translation>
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
    <message>
        <source>Paper Orientation</source>
        <translation>Orientation du papier</translation>
    </message>
</context>
</TS>
