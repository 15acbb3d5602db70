<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
<context>
    <name>AdapterInfo</name>
    <message>
        <source>driver: %1</source>
        <translation>controlador: %1</translation>
    </message>
    <message>
        <source>USB ids: %1:%2</source>
        <translation>identificadores USB: %1:%2</translation>
    </message>
    <message>
        <source>serial number: %1</source>
        <translation>número de serie: %1</translation>
    </message>
    <message>
        <source>none</source>
        <translation>ninguno</translation>
    </message>
    <message>
        <source>latency timer: %1 ms</source>
        <translation>temporizador de latencia: %1 ms</translation>
    </message>
    <message>
        <source>in Device Manager: %1</source>
        <translation>en el Administrador de dispositivos: %1</translation>
    </message>
    <message>
        <source>device instance: %1</source>
        <translation>instancia de dispositivo: %1</translation>
    </message>
    <message>
        <source>kernel device: %1</source>
        <translation>dispositivo del kernel: %1</translation>
    </message>
    <message>
        <source>an FTDI chip</source>
        <translation>un chip FTDI</translation>
    </message>
    <message>
        <source>FTDI&apos;s VCP driver (the CDM package on FTDI&apos;s web site)</source>
        <translation>el controlador VCP de FTDI (el paquete CDM en la web de FTDI)</translation>
    </message>
    <message>
        <source>a Prolific PL2303</source>
        <translation>un Prolific PL2303</translation>
    </message>
    <message>
        <source>Prolific&apos;s PL2303 driver (on Prolific&apos;s web site)</source>
        <translation>el controlador PL2303 de Prolific (en la web de Prolific)</translation>
    </message>
    <message>
        <source>a WCH CH340 or CH341</source>
        <translation>un WCH CH340 o CH341</translation>
    </message>
    <message>
        <source>WCH&apos;s CH340/CH341 driver (CH341SER, on WCH&apos;s web site)</source>
        <translation>el controlador CH340/CH341 de WCH (CH341SER, en la web de WCH)</translation>
    </message>
    <message>
        <source>a Silicon Labs CP210x</source>
        <translation>un Silicon Labs CP210x</translation>
    </message>
    <message>
        <source>Silicon Labs&apos; CP210x USB to UART bridge VCP driver (on Silicon Labs&apos; web site)</source>
        <translation>el controlador VCP del puente USB-UART CP210x de Silicon Labs (en la web de Silicon Labs)</translation>
    </message>
    <message>
        <source>a USB CDC serial device</source>
        <translation>un dispositivo serie USB CDC</translation>
    </message>
    <message>
        <source>Windows&apos; own usbser driver (Windows 10 and later install it by themselves; older Windows needs the adapter maker&apos;s .inf file)</source>
        <translation>el controlador usbser propio de Windows (Windows 10 y posteriores lo instalan solos; las versiones anteriores necesitan el archivo .inf del fabricante del adaptador)</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Unknown error</source>
        <translation>Error desconocido</translation>
    </message>
</context>
<context>
    <name>BatchWindow</name>
    <message>
        <source>Batch Programming</source>
        <translation>Programación por lotes</translation>
    </message>
    <message>
        <source>Settings to send</source>
        <translation>Configuración a enviar</translation>
    </message>
    <message>
        <source>The settings in the &amp;window</source>
        <translation>La configuración de la ven&amp;tana</translation>
    </message>
    <message>
        <source>Settings &amp;file:</source>
        <translation>Archivo de con&amp;figuración:</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Examinar...</translation>
    </message>
    <message>
        <source>&amp;Ports</source>
        <translation>&amp;Puertos</translation>
    </message>
    <message>
        <source>&amp;Verify</source>
        <translation>&amp;Verificar</translation>
    </message>
    <message>
        <source>&amp;Start</source>
        <translation>&amp;Iniciar</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progreso</translation>
    </message>
    <message>
        <source>Last results:</source>
        <translation>Últimos resultados:</translation>
    </message>
    <message>
        <source>Tick the ports to program on.</source>
        <translation>Marque los puertos en los que se va a programar.</translation>
    </message>
    <message>
        <source>Error opening file &apos;%1&apos; for reading</source>
        <translation>Error al abrir el archivo «%1» para lectura</translation>
    </message>
    <message>
        <source> No module is written while its backup cannot be kept.</source>
        <translation> No se escribe ningún módulo mientras no se pueda guardar su copia de seguridad.</translation>
    </message>
    <message>
        <source>The history could not be used (%1): no module is written while its backup cannot be kept.</source>
        <translation>No se pudo usar el historial (%1): no se escribe ningún módulo mientras no se pueda guardar su copia de seguridad.</translation>
    </message>
    <message>
        <source>in use by another batch</source>
        <translation>en uso por otro lote</translation>
    </message>
    <message>
        <source>the same port as %1: programmed there</source>
        <translation>el mismo puerto que %1: programado allí</translation>
    </message>
    <message>
        <source>starting</source>
        <translation>iniciando</translation>
    </message>
    <message>
        <source>failed: %1; remove the module</source>
        <translation>fallo: %1; retire el módulo</translation>
    </message>
    <message>
        <source>cannot use the port: </source>
        <translation>no se puede usar el puerto: </translation>
    </message>
    <message>
        <source>
    warning: </source>
        <translation>
    advertencia: </translation>
    </message>
    <message>
        <source>Programmed: %1    Failed: %2</source>
        <translation>Programados: %1    Fallidos: %2</translation>
    </message>
    <message>
        <source>Settings file</source>
        <translation>Archivo de configuración</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Puertos</translation>
    </message>
    <message>
        <source>Require a &amp;label for each module</source>
        <translation>&amp;Requerir una etiqueta para cada módulo</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Trabajos</translation>
    </message>
    <message>
        <source>Last results</source>
        <translation>Últimos resultados</translation>
    </message>
    <message>
        <source>The USB socket of an adapter: the same port after a replug into this socket.</source>
        <translation>La toma USB de un adaptador: el mismo puerto tras volver a enchufarlo en esta toma.</translation>
    </message>
    <message>
        <source>scan or type</source>
        <translation>escanear o escribir</translation>
    </message>
    <message>
        <source>Scan or type the module&apos;s label.</source>
        <translation>Escanee o escriba la etiqueta del módulo.</translation>
    </message>
    <message>
        <source>%1

Write the module on %2 under this label all the same?</source>
        <translation>%1

¿Escribir de todos modos el módulo en %2 con esta etiqueta?</translation>
    </message>
    <message>
        <source>  label: %1</source>
        <translation>  etiqueta: %1</translation>
    </message>
    <message>
        <source>module %1 found</source>
        <translation>módulo %1 detectado</translation>
    </message>
    <message>
        <source>Progress on %1</source>
        <translation>Progreso en %1</translation>
    </message>
    <message>
        <source>Label for %1</source>
        <translation>Etiqueta para %1</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <comment>a name, then what it says</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>ticked</source>
        <translation>marcado</translation>
    </message>
    <message>
        <source>not ticked</source>
        <translation>sin marcar</translation>
    </message>
    <message>
        <source>Write &amp;all addresses</source>
        <translation>Escribir t&amp;odas las direcciones</translation>
    </message>
    <message>
        <source>Off: only the addresses the backup found different are written; the verify reads every address back.</source>
        <translation>Desmarcado: solo se escriben las direcciones que la copia de seguridad encontró distintas; la verificación relee todas las direcciones.</translation>
    </message>
    <message numerus="yes">
        <source>done, %n setting(s) not sent (see Last results): remove the module</source>
        <translation>
            <numerusform>terminado, %n ajuste no enviado (ver Últimos resultados): retire el módulo</numerusform>
            <numerusform>terminado, %n ajustes no enviados (ver Últimos resultados): retire el módulo</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Printer Setup</source>
        <translation>Configuración de impresora</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Check Serial &amp;Ports...</source>
        <translation>Comprobar &amp;puertos serie...</translation>
    </message>
</context>
<context>
    <name>HeldPorts</name>
    <message>
        <source>Batch programming is using this port: stop it in the Batch Programming window first.</source>
        <translation>La programación por lotes está usando este puerto: deténgala primero en la ventana Programación por lotes.</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>The help file could not be found. It was looked for here:

%1

Installing zamcfg again puts it back.</source>
        <translation>No se encontró el archivo de ayuda. Se buscó aquí:

%1

Reinstalar zamcfg lo restaura.</translation>
    </message>
    <message>
        <source>No web browser could be started to show the help file %1. Open it in a browser yourself.</source>
        <translation>No se pudo iniciar ningún navegador web para mostrar el archivo de ayuda %1. Ábralo usted mismo en un navegador.</translation>
    </message>
</context>
<context>
    <name>HistoryKinds</name>
    <message>
        <source>Get</source>
        <translation>Lectura</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envío</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Copia de seguridad</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verificación</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restauración</translation>
    </message>
    <message>
        <source>Relabel</source>
        <translation>Reetiquetado</translation>
    </message>
    <message>
        <source>Retire</source>
        <translation>Baja</translation>
    </message>
</context>
<context>
    <name>HistoryServerDialog</name>
    <message>
        <source>History Server</source>
        <translation>Servidor de historial</translation>
    </message>
    <message>
        <source>The team&apos;s history server, as a PostgreSQL address. Every entry is kept on this computer first and uploaded when the server can be reached. Leave it empty to keep the history on this computer only.</source>
        <translation>El servidor de historial del grupo de trabajo, como dirección PostgreSQL. Cada entrada se guarda primero en este ordenador y se sube cuando se puede acceder al servidor. Déjelo vacío para guardar el historial solo en este ordenador.</translation>
    </message>
    <message>
        <source>from %1, PGPASSWORD or a service file</source>
        <translation>desde %1, PGPASSWORD o un archivo de servicio</translation>
    </message>
    <message>
        <source>&amp;Server:</source>
        <translation>&amp;Servidor:</translation>
    </message>
    <message>
        <source>&amp;Password:</source>
        <translation>&amp;Contraseña:</translation>
    </message>
    <message>
        <source>The password is used until the program ends and is never stored.</source>
        <translation>La contraseña se usa hasta que termina el programa y nunca se guarda.</translation>
    </message>
    <message>
        <source>&amp;Test Connection</source>
        <translation>&amp;Probar conexión</translation>
    </message>
    <message>
        <source>The address holds a password, and the settings never keep one. Put it in %1, or type it in the Password box for this run.</source>
        <translation>La dirección contiene una contraseña, y la configuración nunca guarda ninguna. Póngala en %1, o escríbala en el campo Contraseña para esta sesión.</translation>
    </message>
    <message>
        <source>No server: the history stays on this computer.</source>
        <translation>Sin servidor: el historial se queda en este ordenador.</translation>
    </message>
    <message>
        <source>Connecting to %1...</source>
        <translation>Conectando con %1...</translation>
    </message>
    <message>
        <source>Connection test</source>
        <translation>Prueba de conexión</translation>
    </message>
    <message>
        <source>&amp;Lab server: use it without checking that it is the team&apos;s</source>
        <translation>Servidor de &amp;laboratorio: usarlo sin comprobar que es el del grupo de trabajo</translation>
    </message>
    <message>
        <source>The address does not check the server&apos;s certificate, so any computer that answers there would get the password and the history. Add sslmode=verify-full and sslrootcert naming the company&apos;s CA file; for a lab&apos;s server only, tick &quot;Lab server&quot;.</source>
        <translation>La dirección no comprueba el certificado del servidor, así que cualquier ordenador que responda allí recibiría la contraseña y el historial. Añada sslmode=verify-full y sslrootcert con el archivo de la CA de la empresa; solo para un servidor de laboratorio, marque «Servidor de laboratorio».</translation>
    </message>
    <message>
        <source>The history server is used without checking that it is the team&apos;s: the password and the history go to whichever computer answers at the address. Use this for a lab&apos;s server only.</source>
        <translation>El servidor de historial se usa sin comprobar que es el del grupo de trabajo: la contraseña y el historial van al ordenador que responda en la dirección. Úselo solo para un servidor de laboratorio.</translation>
    </message>
</context>
<context>
    <name>HistoryText</name>
    <message>
        <source>interrupted: the module may hold part of it</source>
        <translation>interrumpido: el módulo puede contener solo una parte</translation>
    </message>
    <message>
        <source>Sending</source>
        <translation>Enviando</translation>
    </message>
    <message>
        <source>Stopped</source>
        <translation>Detenido</translation>
    </message>
    <message>
        <source>Stopped at mem %1</source>
        <translation>Detenido en mem. %1</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Terminado</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>No enviado</translation>
    </message>
    <message>
        <source>No reply</source>
        <translation>Sin respuesta</translation>
    </message>
    <message>
        <source>Port not opened</source>
        <translation>Puerto no abierto</translation>
    </message>
    <message>
        <source> at identify</source>
        <translation> al identificar</translation>
    </message>
    <message>
        <source> at mem %1</source>
        <translation> en mem. %1</translation>
    </message>
    <message>
        <source>%1 days</source>
        <translation>%1 días</translation>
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
        <translation>reloj desviado %1</translation>
    </message>
    <message>
        <source>unknown since partial Restore</source>
        <translation>desconocida desde una restauración incompleta</translation>
    </message>
    <message>
        <source>unknown since partial Send</source>
        <translation>desconocida desde un envío incompleto</translation>
    </message>
    <message>
        <source>unknown since partial Restore at %1</source>
        <translation>desconocida desde una restauración incompleta en %1</translation>
    </message>
    <message>
        <source>unknown since partial Send at %1</source>
        <translation>desconocida desde un envío incompleto en %1</translation>
    </message>
    <message>
        <source>Relabelled from &quot;%1&quot;</source>
        <translation>Reetiquetado desde &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Retired</source>
        <translation>Dado de baja</translation>
    </message>
    <message>
        <source>Relabelled to &quot;%1&quot;</source>
        <translation>Reetiquetado como &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>The window</source>
        <translation>La ventana</translation>
    </message>
    <message>
        <source>Entry %1: %2 %3 on %4, %5</source>
        <translation>Entrada %1: %2 %3 en %4, %5</translation>
    </message>
    <message>
        <source>not identified</source>
        <translation>sin identificar</translation>
    </message>
    <message>
        <source>, site %1</source>
        <translation>, sitio %1</translation>
    </message>
    <message>
        <source>The settings of entry %1 sent back.</source>
        <translation>Se ha reenviado la configuración de la entrada %1.</translation>
    </message>
    <message>
        <source>Its backup is entry %1: Restore Backup sends it back to the module.</source>
        <translation>Su copia de seguridad es la entrada %1: «Restaurar copia de seguridad» la reenvía al módulo.</translation>
    </message>
    <message>
        <source>Stopped before the read back ended: the module was not verified.</source>
        <translation>Detenido antes de terminar la relectura: el módulo no se verificó.</translation>
    </message>
    <message>
        <source>Every address read back as sent.</source>
        <translation>Cada dirección se releyó tal como se envió.</translation>
    </message>
    <message>
        <source>Read back differently: mem %1.</source>
        <translation>Releído con diferencias: mem. %1.</translation>
    </message>
    <message>
        <source>It holds no complete settings: the transfer ended early.</source>
        <translation>No contiene una configuración completa: la transferencia terminó antes de tiempo.</translation>
    </message>
    <message>
        <source>History</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Puerto:</translation>
    </message>
    <message>
        <source>All ports</source>
        <translation>Todos los puertos</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Tipo:</translation>
    </message>
    <message>
        <source>All kinds</source>
        <translation>Todos los tipos</translation>
    </message>
    <message>
        <source>&amp;Text:</source>
        <translation>Te&amp;xto:</translation>
    </message>
    <message>
        <source>user, host, site, program or port</source>
        <translation>usuario, ordenador, sitio, programa o puerto</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Tipo</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>Puerto</translation>
    </message>
    <message>
        <source>Series</source>
        <translation>Serie</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Resultado</translation>
    </message>
    <message>
        <source>Program</source>
        <translation>Programa</translation>
    </message>
    <message>
        <source>User</source>
        <translation>Usuario</translation>
    </message>
    <message>
        <source>Host</source>
        <translation>Ordenador</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Sitio</translation>
    </message>
    <message>
        <source>Server</source>
        <translation>Servidor</translation>
    </message>
    <message>
        <source>Uploaded By</source>
        <translation>Subido por</translation>
    </message>
    <message>
        <source>S&amp;ite of new entries:</source>
        <translation>&amp;Sitio de las nuevas entradas:</translation>
    </message>
    <message>
        <source>where the work is done, e.g. Depot North, door 3</source>
        <translation>dónde se trabaja, p. ej. Depósito Norte, puerta 3</translation>
    </message>
    <message>
        <source>Load into Window</source>
        <translation>Cargar en la ventana</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Guardar como...</translation>
    </message>
    <message>
        <source>Send to Module</source>
        <translation>Enviar al módulo</translation>
    </message>
    <message>
        <source>Restore Backup</source>
        <translation>Restaurar copia de seguridad</translation>
    </message>
    <message>
        <source>Send the backup taken before the interrupted Send back to the module</source>
        <translation>Reenviar al módulo la copia de seguridad hecha antes del envío interrumpido</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>the server</source>
        <translation>el servidor</translation>
    </message>
    <message>
        <source>Loading the team&apos;s entries from %1...</source>
        <translation>Cargando las entradas del grupo de trabajo desde %1...</translation>
    </message>
    <message>
        <source>The settings the main window holds now</source>
        <translation>La configuración actual de la ventana principal</translation>
    </message>
    <message>
        <source>not uploaded</source>
        <translation>no subido</translation>
    </message>
    <message>
        <source>Select one entry, or two to compare them.</source>
        <translation>Seleccione una entrada, o dos para compararlas.</translation>
    </message>
    <message>
        <source>Select an entry to see its settings; two, or one and the window, to see where they differ.</source>
        <translation>Seleccione una entrada para ver su configuración; dos, o una y la ventana, para ver en qué difieren.</translation>
    </message>
    <message>
        <source>The settings the main window holds now.</source>
        <translation>La configuración actual de la ventana principal.</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Ajuste</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>%1 holds no complete settings to compare.</source>
        <translation>%1 no contiene una configuración completa para comparar.</translation>
    </message>
    <message>
        <source>%1 and %2: no setting differs.</source>
        <translation>%1 y %2: ningún ajuste difiere.</translation>
    </message>
    <message>
        <source>%1 and %2: %3 of the settings differ.</source>
        <translation>%1 y %2: %3 de los ajustes difieren.</translation>
    </message>
    <message>
        <source>The backup %1 holds no complete settings.</source>
        <translation>La copia de seguridad %1 no contiene una configuración completa.</translation>
    </message>
    <message>
        <source>Send the settings of %1 (%2) to the module on %3?</source>
        <translation>¿Enviar la configuración de %1 (%2) al módulo en %3?</translation>
    </message>
    <message>
        <source>

The module&apos;s present settings are backed up first.</source>
        <translation>

Antes se hace copia de seguridad de la configuración actual del módulo.</translation>
    </message>
    <message>
        <source>

The module&apos;s present settings are not backed up first.</source>
        <translation>

Antes no se hace copia de seguridad de la configuración actual del módulo.</translation>
    </message>
    <message>
        <source>Module %1%6; recorded by %2, %3 on %4%5</source>
        <translation>Módulo %1%6; registrado por %2, %3 en %4%5</translation>
    </message>
    <message>
        <source>&amp;Label:</source>
        <translation>&amp;Etiqueta:</translation>
    </message>
    <message>
        <source>one module, any case</source>
        <translation>un módulo, sin distinguir mayúsculas</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Entries</source>
        <translation>Entradas</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>&amp;Modules</source>
        <translation>&amp;Módulos</translation>
    </message>
    <message>
        <source>Each labelled module with its latest known settings</source>
        <translation>Cada módulo etiquetado con su última configuración conocida</translation>
    </message>
    <message>
        <source>Compare Modules with Settings File...</source>
        <translation>Comparar módulos con archivo de configuración...</translation>
    </message>
    <message>
        <source>Clear Text Filter</source>
        <translation>Borrar el filtro de texto</translation>
    </message>
    <message>
        <source>Clear Label Filter</source>
        <translation>Borrar el filtro de etiqueta</translation>
    </message>
    <message>
        <source>Nothing written: every address already held its value.</source>
        <translation>Nada escrito: todas las direcciones ya tenían su valor.</translation>
    </message>
    <message>
        <source>Written: mem %1; every other address already held its value.</source>
        <translation>Escrito: mem. %1; las demás direcciones ya tenían su valor.</translation>
    </message>
</context>
<context>
    <name>JobText</name>
    <message>
        <source>identify</source>
        <translation>identificación</translation>
    </message>
    <message>
        <source>backup</source>
        <translation>copia de seguridad</translation>
    </message>
    <message>
        <source>send</source>
        <translation>envío</translation>
    </message>
    <message>
        <source>verify</source>
        <translation>verificación</translation>
    </message>
    <message>
        <source>stopped</source>
        <translation>detenido</translation>
    </message>
    <message>
        <source>cannot open the port</source>
        <translation>no se puede abrir el puerto</translation>
    </message>
    <message>
        <source>waiting for a module</source>
        <translation>esperando un módulo</translation>
    </message>
    <message>
        <source>identifying</source>
        <translation>identificando</translation>
    </message>
    <message>
        <source>backing up</source>
        <translation>haciendo copia de seguridad</translation>
    </message>
    <message>
        <source>programming</source>
        <translation>programando</translation>
    </message>
    <message>
        <source>verifying</source>
        <translation>verificando</translation>
    </message>
    <message>
        <source>done: remove the module</source>
        <translation>terminado: retire el módulo</translation>
    </message>
    <message>
        <source>failed: remove the module</source>
        <translation>fallo: retire el módulo</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>verify mismatch at </source>
        <translation>diferencia al verificar en </translation>
    </message>
    <message>
        <source>not written: the backup could not be kept: </source>
        <translation>no escrito: no se pudo guardar la copia de seguridad: </translation>
    </message>
    <message>
        <source>incomplete at </source>
        <translation>incompleto en </translation>
    </message>
    <message>
        <source>stopped before writing</source>
        <translation>detenido antes de escribir</translation>
    </message>
    <message>
        <source>sent, not verified</source>
        <translation>enviado, sin verificar</translation>
    </message>
    <message>
        <source>scan the module&apos;s label</source>
        <translation>escanee la etiqueta del módulo</translation>
    </message>
    <message>
        <source>not written: </source>
        <translation>no escrito: </translation>
    </message>
    <message>
        <source>already set; verified</source>
        <translation>ya configurado; verificado</translation>
    </message>
    <message>
        <source>ok, %1 of %2 written</source>
        <translation>ok, %1 de %2 direcciones escritas</translation>
    </message>
</context>
<context>
    <name>LabelBook</name>
    <message>
        <source>&quot;%1&quot; was already given to a module in this run (on %2).</source>
        <translation>«%1» ya se asignó a un módulo en este lote (en %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already in the history for a module%2: entry #%3 of %4 on %5.</source>
        <translation>«%1» ya está en el historial para un módulo%2: entrada n.º %3 del %4 en %5.</translation>
    </message>
    <message>
        <source> of site &quot;%1&quot;</source>
        <translation> del sitio «%1»</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already in the team&apos;s history for a module%2: recorded on the computer %3 on %4 at %5.</source>
        <translation>«%1» ya está en el historial del grupo de trabajo para un módulo%2: registrado en el ordenador %3 el %4 en %5.</translation>
    </message>
</context>
<context>
    <name>LinkMessage</name>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Ensure Link 1 is off, ZAM is in program mode and correct COM port is selected.</source>
        <translation>Asegúrese de que el puente Link 1 está quitado, de que el ZAM está en modo programación y de que el puerto COM elegido es el correcto.</translation>
    </message>
    <message>
        <source>Could not send request to ZAM.</source>
        <translation>No se pudo enviar la petición al ZAM.</translation>
    </message>
    <message>
        <source>Could not read data from ZAM.</source>
        <translation>No se pudieron leer los datos del ZAM.</translation>
    </message>
    <message>
        <source>Communications Error</source>
        <translation>Error de comunicación</translation>
    </message>
    <message>
        <source>Unable to open %1.

Port may be in use by another program.</source>
        <translation>No se puede abrir %1.

Es posible que otro programa esté usando el puerto.</translation>
    </message>
</context>
<context>
    <name>ModulesWindow</name>
    <message>
        <source> (by %1)</source>
        <translation> (por %1)</translation>
    </message>
    <message>
        <source>Modules</source>
        <translation>Módulos</translation>
    </message>
    <message>
        <source>Site &amp;Code:</source>
        <translation>&amp;Código de instalación:</translation>
    </message>
    <message>
        <source>any (the Site Code setting, mem 020-023)</source>
        <translation>cualquiera (el ajuste Código de instalación, mem. 020-023)</translation>
    </message>
    <message>
        <source>&amp;All Modules</source>
        <translation>&amp;Todos los módulos</translation>
    </message>
    <message>
        <source>Compare Modules with Settings &amp;File...</source>
        <translation>Comparar módulos con archivo de con&amp;figuración...</translation>
    </message>
    <message>
        <source>Show the Module&apos;s &amp;Entries</source>
        <translation>Mostrar las &amp;entradas del módulo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Error opening file &apos;%1&apos; for reading</source>
        <translation>Error al abrir el archivo «%1» para lectura</translation>
    </message>
    <message>
        <source>%1 of %2 labelled module(s) differ from %3.</source>
        <translation>%1 de %2 módulo(s) etiquetado(s) difieren de %3.</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Site Code</source>
        <translation>Código de instalación</translation>
    </message>
    <message>
        <source>From</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Entry</source>
        <translation>Entrada</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>By</source>
        <translation>Por</translation>
    </message>
    <message>
        <source>Differing Settings</source>
        <translation>Ajustes distintos</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>Ajuste</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Module</source>
        <translation>Módulo</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Valor</translation>
    </message>
    <message>
        <source>the server</source>
        <translation>el servidor</translation>
    </message>
    <message>
        <source>Loading the team&apos;s modules from %1...</source>
        <translation>Cargando los módulos del grupo de trabajo desde %1...</translation>
    </message>
    <message>
        <source>Clear Site Code</source>
        <translation>Borrar el código de instalación</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>&amp;Relabel Module...</source>
        <translation>&amp;Reetiquetar módulo...</translation>
    </message>
    <message>
        <source>Re&amp;tire Module</source>
        <translation>&amp;Dar de baja el módulo</translation>
    </message>
    <message>
        <source>Relabel Module</source>
        <translation>Reetiquetar módulo</translation>
    </message>
    <message>
        <source>The module&apos;s new label (now &quot;%1&quot;):</source>
        <translation>Nueva etiqueta del módulo (ahora &quot;%1&quot;):</translation>
    </message>
    <message>
        <source>&quot;%1&quot; already names a module; retire it first.</source>
        <translation>&quot;%1&quot; ya designa un módulo; dele de baja primero.</translation>
    </message>
    <message>
        <source>Take &quot;%1&quot; off the list of modules? Its entries stay in the history.</source>
        <translation>¿Quitar &quot;%1&quot; de la lista de módulos? Sus entradas permanecen en el historial.</translation>
    </message>
    <message>
        <source>%1 labelled module(s), each with its latest known settings (from its latest Get, backup, Send or read back).</source>
        <translation>%1 módulo(s) etiquetado(s), cada uno con su última configuración conocida (de su última lectura, copia de seguridad, envío o relectura).</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Instalación</translation>
    </message>
</context>
<context>
    <name>OpenFailure</name>
    <message>
        <source>Permission denied: %1 belongs to the group &quot;%2&quot;. Ask for membership of that group, then log in again.</source>
        <translation>Permiso denegado: %1 pertenece al grupo «%2». Pida que le añadan a ese grupo y vuelva a iniciar sesión.</translation>
    </message>
    <message>
        <source>The device %1 is busy: it is in use by another program. Close that program, then try again (zamctl doctor %1 names it).</source>
        <translation>El dispositivo %1 está ocupado: otro programa lo está usando. Cierre ese programa y vuelva a intentarlo (zamctl doctor %1 indica cuál es).</translation>
    </message>
    <message>
        <source>There is no port %1 on this computer: the adapter may be unplugged, or Windows may have given it another COM number.</source>
        <translation>No hay ningún puerto %1 en este ordenador: puede que el adaptador esté desconectado o que Windows le haya dado otro número COM.</translation>
    </message>
    <message>
        <source>The device %1 does not exist: the adapter may be unplugged.</source>
        <translation>El dispositivo %1 no existe: puede que el adaptador esté desconectado.</translation>
    </message>
    <message>
        <source>The device %1 cannot be examined: %2</source>
        <translation>El dispositivo %1 no se puede examinar: %2</translation>
    </message>
    <message>
        <source>The port %1 is busy: another program is using it. Close that program, then try again.</source>
        <translation>El puerto %1 está ocupado: otro programa lo está usando. Cierre ese programa y vuelva a intentarlo.</translation>
    </message>
    <message>
        <source>The device %1 is busy: another program is using it (%2).</source>
        <translation>El dispositivo %1 está ocupado: otro programa lo está usando (%2).</translation>
    </message>
</context>
<context>
    <name>PortCheck</name>
    <message>
        <source>device</source>
        <translation>dispositivo</translation>
    </message>
    <message>
        <source>access</source>
        <translation>acceso</translation>
    </message>
    <message>
        <source>adapter</source>
        <translation>adaptador</translation>
    </message>
    <message>
        <source>driver</source>
        <translation>controlador</translation>
    </message>
    <message>
        <source>holders</source>
        <translation>ocupantes</translation>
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
        <translation>latencia</translation>
    </message>
    <message>
        <source>cts</source>
        <translation>cts</translation>
    </message>
    <message>
        <source>Each reply waits in the adapter until the timer runs out. A Get is %1 exchanges (the probe, the identify request and %2 reads, %3 bytes: %4 on the line at 9600 bit/s); at %5 ms each reply adds up to %5 ms: up to %6 in all, against %7 at 1 ms. A Send is %1 exchanges too (%8 bytes, %9 on the line): up to %10 against %11, and its backup Get before it costs the same again.</source>
        <translation>Cada respuesta espera en el adaptador hasta que vence el temporizador. Una lectura son %1 intercambios (la sonda, la petición de identificación y %2 lecturas de posición, %3 bytes: %4 en la línea a 9600 bit/s); a %5 ms, cada respuesta añade hasta %5 ms: hasta %6 en total, frente a %7 a 1 ms. Un envío son también %1 intercambios (%8 bytes, %9 en la línea): hasta %10 frente a %11, y la lectura para la copia de seguridad previa cuesta otro tanto.</translation>
    </message>
    <message>
        <source>ok</source>
        <translation>ok</translation>
    </message>
    <message>
        <source>PROBLEM</source>
        <translation>PROBLEMA</translation>
    </message>
    <message>
        <source>why:</source>
        <translation>por qué:</translation>
    </message>
    <message>
        <source>fix:</source>
        <translation>solución:</translation>
    </message>
    <message>
        <source>%1 disappeared while it was checked.</source>
        <translation>%1 desapareció mientras se comprobaba.</translation>
    </message>
    <message>
        <source>The adapter was unplugged, or its driver let it go, during the check: what was found before that no longer holds. Plug it in and check again.</source>
        <translation>El adaptador se desconectó durante la comprobación, o su controlador lo soltó: lo encontrado antes ya no vale. Conéctelo y compruebe de nuevo.</translation>
    </message>
    <message>
        <source>CTS is on: something powered is on the line (a module in program mode asserts it).</source>
        <translation>CTS está activado: en la línea hay algo con alimentación (un módulo en modo programación activa CTS).</translation>
    </message>
    <message>
        <source>a pseudo-terminal has no CTS line; not checked.</source>
        <translation>un pseudoterminal no tiene línea CTS; sin comprobar.</translation>
    </message>
    <message>
        <source>the driver reports no modem lines; CTS not checked.</source>
        <translation>el controlador no informa de líneas de módem; CTS sin comprobar.</translation>
    </message>
    <message>
        <source>could not open it to read CTS: %1</source>
        <translation>no se pudo abrir para leer CTS: %1</translation>
    </message>
    <message>
        <source>What stops this check stops a Get and a Send too.</source>
        <translation>Lo que impide esta comprobación impide también la lectura y el envío.</translation>
    </message>
    <message>
        <source>CTS is off.</source>
        <translation>CTS está desactivado.</translation>
    </message>
    <message>
        <source>The module sends nothing and takes nothing while CTS is off: every Get and Send ends with &quot;Could not send request to ZAM.&quot; Check that the module is powered, that the cable is plugged into the module&apos;s RS-232 socket, and that it carries RTS and CTS (a three-wire cable does not).</source>
        <translation>Mientras CTS está desactivado, el módulo no envía ni acepta nada: cada lectura y cada envío terminan con «No se pudo enviar la petición al ZAM.» Compruebe que el módulo tiene alimentación, que el cable está enchufado en la toma RS-232 del módulo y que lleva RTS y CTS (un cable de tres hilos no los lleva).</translation>
    </message>
    <message>
        <source> Then unplug the adapter and plug it in again.</source>
        <translation> Después desconecte el adaptador y vuelva a conectarlo.</translation>
    </message>
    <message>
        <source>%1 may open it (the device&apos;s access list allows it, as udev gives it to the user at the seat).</source>
        <translation>%1 puede abrirlo (la lista de acceso del dispositivo lo permite, tal como udev se la da al usuario del puesto).</translation>
    </message>
    <message>
        <source>%1 may open it.</source>
        <translation>%1 puede abrirlo.</translation>
    </message>
    <message>
        <source>zamcfg opens the port to read and write; without that right every Get and Send ends with &quot;Unable to open&quot;.</source>
        <translation>zamcfg abre el puerto para leer y escribir; sin ese permiso, cada lectura y cada envío terminan con «No se puede abrir».</translation>
    </message>
    <message>
        <source>%1 may not open it: the group %2 has no read and write right on it.</source>
        <translation>%1 no puede abrirlo: el grupo %2 no tiene permiso de lectura y escritura sobre él.</translation>
    </message>
    <message>
        <source> The change lasts until the next plug; a udev rule with MODE=&quot;0660&quot; keeps it.</source>
        <translation> El cambio dura hasta la próxima conexión; una regla de udev con MODE=&quot;0660&quot; lo hace permanente.</translation>
    </message>
    <message>
        <source>%1 may not open it: only its owner may.</source>
        <translation>%1 no puede abrirlo: solo su propietario puede.</translation>
    </message>
    <message>
        <source> The change lasts until the next plug; a udev rule with GROUP=&quot;dialout&quot;, MODE=&quot;0660&quot; keeps it.</source>
        <translation> El cambio dura hasta la próxima conexión; una regla de udev con GROUP=&quot;dialout&quot;, MODE=&quot;0660&quot; lo hace permanente.</translation>
    </message>
    <message>
        <source>%1 is in the group %2, but not in this login session yet.</source>
        <translation>%1 está en el grupo %2, pero aún no en esta sesión.</translation>
    </message>
    <message>
        <source> A group joined takes effect at the next login: log out and in again, or give it to this terminal only with newgrp.</source>
        <translation> Un grupo nuevo tiene efecto en el próximo inicio de sesión: cierre la sesión y vuelva a entrar, o déselo solo a este terminal con newgrp.</translation>
    </message>
    <message>
        <source>%1 may not open it: not in the group %2.</source>
        <translation>%1 no puede abrirlo: no está en el grupo %2.</translation>
    </message>
    <message>
        <source> After joining the group, log out and in again.</source>
        <translation> Tras unirse al grupo, cierre la sesión y vuelva a entrar.</translation>
    </message>
    <message>
        <source>ModemManager, which probes every new modem-like port</source>
        <translation>ModemManager, que sondea cada puerto nuevo que parece un módem</translation>
    </message>
    <message>
        <source>brltty, the braille display daemon</source>
        <translation>brltty, el servicio de las líneas braille</translation>
    </message>
    <message>
        <source>a terminal program</source>
        <translation>un programa de terminal</translation>
    </message>
    <message>
        <source>another zamcfg or zamctl</source>
        <translation>otro zamcfg o zamctl</translation>
    </message>
    <message>
        <source>another program</source>
        <translation>otro programa</translation>
    </message>
    <message>
        <source>no other process has it open.</source>
        <translation>ningún otro proceso lo tiene abierto.</translation>
    </message>
    <message>
        <source>only the virtual module %1 has it open.</source>
        <translation>solo el módulo virtual %1 lo tiene abierto.</translation>
    </message>
    <message>
        <source> (Processes of other users, %1, could not be looked into; run as root to see them.)</source>
        <translation> (No se pudieron examinar los procesos de otros usuarios, %1; ejecútelo como root para verlos.)</translation>
    </message>
    <message>
        <source> The modemmanager line gives the rule that keeps ModemManager away for good; stopping it lasts until the next start.</source>
        <translation> La línea modemmanager da la regla que aparta ModemManager para siempre; detenerlo solo dura hasta el próximo inicio.</translation>
    </message>
    <message>
        <source> The brltty line says how to keep brltty away for good; stopping it lasts until the next start.</source>
        <translation> La línea brltty dice cómo apartar brltty para siempre; detenerlo solo dura hasta el próximo inicio.</translation>
    </message>
    <message>
        <source> Close %1 (pid %2), or end it.</source>
        <translation> Cierre %1 (pid %2), o termínelo.</translation>
    </message>
    <message>
        <source>held open by %1.</source>
        <translation>abierto por %1.</translation>
    </message>
    <message>
        <source>zamcfg opens the port alone; while another program has it, opening fails or its bytes get mixed into the module&apos;s replies.</source>
        <translation>zamcfg abre el puerto en exclusiva; mientras otro programa lo tiene, la apertura falla o sus bytes se mezclan con las respuestas del módulo.</translation>
    </message>
    <message>
        <source>brltty&apos;s rules are not installed.</source>
        <translation>Las reglas de brltty no están instaladas.</translation>
    </message>
    <message>
        <source>brltty&apos;s rules are masked.</source>
        <translation>Las reglas de brltty están enmascaradas.</translation>
    </message>
    <message>
        <source>brltty is installed and its rules (%1) claim adapters with this chip (%2:%3).</source>
        <translation>brltty está instalado y sus reglas (%1) reclaman los adaptadores con este chip (%2:%3).</translation>
    </message>
    <message>
        <source>brltty takes such an adapter for a braille display when it is plugged in, holds it or makes the port vanish: the module cannot be reached. The commands mask its rules, which keeps a braille display working; without one, removing brltty (sudo apt remove brltty) does it too.</source>
        <translation>brltty toma un adaptador así por una línea braille al conectarlo, lo ocupa o hace desaparecer el puerto: no se puede llegar al módulo. Los comandos enmascaran sus reglas, con lo que una línea braille sigue funcionando; sin ella, quitar brltty (sudo apt remove brltty) también sirve.</translation>
    </message>
    <message>
        <source>brltty is installed, but its rules leave this adapter alone.</source>
        <translation>brltty está instalado, pero sus reglas dejan en paz este adaptador.</translation>
    </message>
    <message>
        <source>ModemManager is not running.</source>
        <translation>ModemManager no se está ejecutando.</translation>
    </message>
    <message>
        <source>ModemManager is running; it leaves ports like this one alone.</source>
        <translation>ModemManager se está ejecutando; deja en paz los puertos como este.</translation>
    </message>
    <message>
        <source>ModemManager is running; a udev rule tells it to leave this port alone.</source>
        <translation>ModemManager se está ejecutando; una regla de udev le dice que deje en paz este puerto.</translation>
    </message>
    <message>
        <source>ModemManager is running and no rule tells it to leave this port alone.</source>
        <translation>ModemManager se está ejecutando y ninguna regla le dice que deje en paz este puerto.</translation>
    </message>
    <message>
        <source>It opens every new ttyUSB and ttyACM port for some seconds and sends AT commands: the module may take them for requests, and zamcfg cannot open the port meanwhile.</source>
        <translation>Abre cada puerto ttyUSB y ttyACM nuevo durante unos segundos y envía comandos AT: el módulo puede tomarlos por peticiones, y zamcfg no puede abrir el puerto mientras tanto.</translation>
    </message>
    <message>
        <source>latency timer %1 ms: replies come at once.</source>
        <translation>temporizador de latencia %1 ms: las respuestas llegan enseguida.</translation>
    </message>
    <message>
        <source>latency timer %1 ms (%2)</source>
        <translation>temporizador de latencia %1 ms (%2)</translation>
    </message>
    <message>
        <source>: zamcfg sets the driver&apos;s low-latency flag when it opens the port, which runs the adapter at 1 ms until it closes.</source>
        <translation>: zamcfg activa el indicador de baja latencia del controlador al abrir el puerto, lo que hace funcionar el adaptador a 1 ms hasta que se cierra.</translation>
    </message>
    <message>
        <source>: zamcfg sets it to 1 ms when it opens the port, and puts it back at close.</source>
        <translation>: zamcfg lo pone a 1 ms al abrir el puerto y lo restablece al cerrarlo.</translation>
    </message>
    <message>
        <source> zamcfg may not write the file, and the driver has no low-latency setting of its own: a udev rule sets the timer.</source>
        <translation> zamcfg no puede escribir el archivo, y el controlador no tiene un ajuste propio de baja latencia: una regla de udev fija el temporizador.</translation>
    </message>
    <message>
        <source>%1 does not exist.</source>
        <translation>%1 no existe.</translation>
    </message>
    <message>
        <source>There is no port to open: the adapter is unplugged, or named otherwise now. Plug it in, then list the ports by their names.</source>
        <translation>No hay ningún puerto que abrir: el adaptador está desconectado, o ahora tiene otro nombre. Conéctelo y después liste los puertos por sus nombres.</translation>
    </message>
    <message>
        <source>%1 cannot be examined: %2</source>
        <translation>%1 no se puede examinar: %2</translation>
    </message>
    <message>
        <source>character device</source>
        <translation>dispositivo de caracteres</translation>
    </message>
    <message>
        <source>%1: %2, owner %3, group %4, mode %5</source>
        <translation>%1: %2, propietario %3, grupo %4, modo %5</translation>
    </message>
    <message>
        <source>the device is not configured correctly</source>
        <translation>el dispositivo no está configurado correctamente</translation>
    </message>
    <message>
        <source>the device cannot start</source>
        <translation>el dispositivo no puede iniciarse</translation>
    </message>
    <message>
        <source>its driver must be reinstalled</source>
        <translation>hay que reinstalar su controlador</translation>
    </message>
    <message>
        <source>the device is disabled</source>
        <translation>el dispositivo está deshabilitado</translation>
    </message>
    <message>
        <source>the drivers for this device are not installed</source>
        <translation>los controladores de este dispositivo no están instalados</translation>
    </message>
    <message>
        <source>Windows cannot load its driver</source>
        <translation>Windows no puede cargar su controlador</translation>
    </message>
    <message>
        <source>its driver is missing or damaged</source>
        <translation>su controlador falta o está dañado</translation>
    </message>
    <message>
        <source>Windows stopped it because it reported problems</source>
        <translation>Windows lo detuvo porque notificó problemas</translation>
    </message>
    <message>
        <source>Windows cannot verify its driver&apos;s signature</source>
        <translation>Windows no puede verificar la firma de su controlador</translation>
    </message>
    <message>
        <source>the adapter</source>
        <translation>el adaptador</translation>
    </message>
    <message>
        <source>the port %1</source>
        <translation>el puerto %1</translation>
    </message>
    <message>
        <source>its driver (%1) is installed and Windows reports no problem with it.</source>
        <translation>su controlador (%1) está instalado y Windows no informa de ningún problema.</translation>
    </message>
    <message>
        <source>a USB serial adapter</source>
        <translation>un adaptador USB-serie</translation>
    </message>
    <message>
        <source>the driver of the adapter&apos;s maker</source>
        <translation>el controlador del fabricante del adaptador</translation>
    </message>
    <message>
        <source>then unplug the adapter and plug it in again: Device Manager lists it under Ports (COM &amp; LPT) with its COM name</source>
        <translation>después desconecte el adaptador y vuelva a conectarlo: el Administrador de dispositivos lo muestra en Puertos (COM y LPT) con su nombre COM</translation>
    </message>
    <message>
        <source>Without a working driver Windows makes no COM port of the adapter: no program can reach the module through it.</source>
        <translation>Sin un controlador que funcione, Windows no crea ningún puerto COM para el adaptador: ningún programa puede llegar al módulo a través de él.</translation>
    </message>
    <message>
        <source>Windows keeps a record of %1 that has no driver, and so no COM port; whether it is plugged in now, Windows did not say.</source>
        <translation>Windows guarda un registro de %1 sin controlador, y por tanto sin puerto COM; Windows no dijo si está conectado ahora.</translation>
    </message>
    <message>
        <source>%1 is plugged in, but Windows has no driver for it: it has no COM port.</source>
        <translation>%1 está conectado, pero Windows no tiene controlador para él: no tiene puerto COM.</translation>
    </message>
    <message>
        <source>Device Manager &gt; Other devices &gt; %1 &gt; Update driver &gt; Search automatically for drivers</source>
        <translation>Administrador de dispositivos &gt; Otros dispositivos &gt; %1 &gt; Actualizar controlador &gt; Buscar controladores automáticamente</translation>
    </message>
    <message>
        <source>let Windows install %1: %2</source>
        <translation>deje que Windows instale %1: %2</translation>
    </message>
    <message>
        <source>install %1; or let Windows look for it: %2</source>
        <translation>instale %1; o deje que Windows lo busque: %2</translation>
    </message>
    <message>
        <source>%1 is plugged in, but its driver (%2) does not work: Device Manager shows code %3</source>
        <translation>%1 está conectado, pero su controlador (%2) no funciona: el Administrador de dispositivos muestra el código %3</translation>
    </message>
    <message>
        <source>Device Manager &gt; %1 &gt; Enable device</source>
        <translation>Administrador de dispositivos &gt; %1 &gt; Habilitar dispositivo</translation>
    </message>
    <message>
        <source>Device Manager &gt; %1 &gt; Properties &gt; General gives Windows&apos; words for code %2; reinstall the driver: Uninstall device, then install %3</source>
        <translation>Administrador de dispositivos &gt; %1 &gt; Propiedades &gt; General da las palabras de Windows para el código %2; reinstale el controlador: Desinstalar el dispositivo, y después instale %3</translation>
    </message>
    <message>
        <source>zamcfg opens the port alone; while another program has it, Windows refuses zamcfg the port and every Get and Send ends with &quot;Unable to open&quot;.</source>
        <translation>zamcfg abre el puerto en exclusiva; mientras otro programa lo tiene, Windows le niega el puerto a zamcfg y cada lectura y cada envío terminan con «No se puede abrir».</translation>
    </message>
    <message>
        <source>close %1 (pid %2), or: taskkill /PID %2</source>
        <translation>cierre %1 (pid %2), o: taskkill /PID %2</translation>
    </message>
    <message>
        <source>Windows refuses to open it (%1): another program has it open.</source>
        <translation>Windows se niega a abrirlo (%1): otro programa lo tiene abierto.</translation>
    </message>
    <message>
        <source>close the program that uses %1: a terminal program, another zamcfg or zamctl, or a modem, GPS or phone tool</source>
        <translation>cierre el programa que usa %1: un programa de terminal, otro zamcfg o zamctl, o una herramienta de módem, GPS o teléfono</translation>
    </message>
    <message>
        <source> Windows names no device behind %1 to look for among the programs&apos; handles.</source>
        <translation> Windows no indica ningún dispositivo detrás de %1 que buscar entre los handles de los programas.</translation>
    </message>
    <message>
        <source> The search for it among the programs did not finish.</source>
        <translation> La búsqueda entre los programas no terminó.</translation>
    </message>
    <message>
        <source> Which one, Windows does not tell this account: %1 processes of other accounts, of services or of the system could not be looked into.</source>
        <translation> Cuál, Windows no se lo dice a esta cuenta: no se pudieron examinar %1 procesos de otras cuentas, de servicios o del sistema.</translation>
    </message>
    <message>
        <source>to see which program it is: zamctl doctor --port %1, in a Command Prompt run as administrator</source>
        <translation>para ver qué programa es: zamctl doctor --port %1, en un símbolo del sistema ejecutado como administrador</translation>
    </message>
    <message>
        <source> None of the programs Windows shows to this account holds it.</source>
        <translation> Ninguno de los programas que Windows muestra a esta cuenta lo tiene.</translation>
    </message>
    <message>
        <source>LatencyTimer in %1</source>
        <translation>LatencyTimer en %1</translation>
    </message>
    <message>
        <source>latency timer %1 ms (%2).</source>
        <translation>temporizador de latencia %1 ms (%2).</translation>
    </message>
    <message>
        <source> zamcfg cannot lower it on Windows: the FTDI driver reads it from the registry, where only an administrator may change it.</source>
        <translation> zamcfg no puede bajarlo en Windows: el controlador FTDI lo lee del registro, donde solo un administrador puede cambiarlo.</translation>
    </message>
    <message>
        <source>Device Manager &gt; Ports (COM &amp; LPT) &gt; %1 &gt; Properties &gt; Port Settings &gt; Advanced... &gt; Latency Timer (msec): 1 &gt; OK</source>
        <translation>Administrador de dispositivos &gt; Puertos (COM y LPT) &gt; %1 &gt; Propiedades &gt; Configuración de puerto &gt; Opciones avanzadas... &gt; Latency Timer (msec): 1 &gt; Aceptar</translation>
    </message>
    <message>
        <source>then unplug the adapter and plug it in again</source>
        <translation>después desconecte el adaptador y vuelva a conectarlo</translation>
    </message>
    <message>
        <source>%1 does not exist: Windows lists no serial port of that name.</source>
        <translation>%1 no existe: Windows no lista ningún puerto serie con ese nombre.</translation>
    </message>
    <message>
        <source>There is no port to open: the adapter is unplugged, has no working driver, or Windows gave it another name.</source>
        <translation>No hay ningún puerto que abrir: el adaptador está desconectado, no tiene un controlador que funcione, o Windows le dio otro nombre.</translation>
    </message>
    <message>
        <source> Windows lists no serial port at all.</source>
        <translation> Windows no lista ningún puerto serie.</translation>
    </message>
    <message>
        <source> Windows lists: %1.</source>
        <translation> Windows lista: %1.</translation>
    </message>
    <message>
        <source>plug the adapter in, then open Device Manager (Win+X &gt; Device Manager) and look under Ports (COM &amp; LPT): the adapter shows as, for example, &quot;USB Serial Port (COM5)&quot;; COM5 is the name to give</source>
        <translation>conecte el adaptador, abra después el Administrador de dispositivos (Win+X &gt; Administrador de dispositivos) y mire en Puertos (COM y LPT): el adaptador aparece, por ejemplo, como «USB Serial Port (COM5)»; COM5 es el nombre que hay que dar</translation>
    </message>
    <message>
        <source>%1: not among the serial ports Windows lists, but it opens.</source>
        <translation>%1: no está entre los puertos serie que lista Windows, pero se abre.</translation>
    </message>
    <message>
        <source>no other program has it open.</source>
        <translation>ningún otro programa lo tiene abierto.</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>%1 with %2</source>
        <translation>%1 con %2</translation>
    </message>
</context>
<context>
    <name>PortCheckDialog</name>
    <message>
        <source>Check Serial Ports</source>
        <translation>Comprobar puertos serie</translation>
    </message>
    <message>
        <source>&amp;Port:</source>
        <translation>&amp;Puerto:</translation>
    </message>
    <message>
        <source>All ports</source>
        <translation>Todos los puertos</translation>
    </message>
    <message>
        <source>Check &amp;Again</source>
        <translation>Comprobar de &amp;nuevo</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>No serial port found. Plug the adapter in and check again.</source>
        <translation>No se encontró ningún puerto serie. Conecte el adaptador y compruebe de nuevo.</translation>
    </message>
    <message>
        <source>No port to check.</source>
        <translation>No hay ningún puerto que comprobar.</translation>
    </message>
    <message>
        <source>All fine.</source>
        <translation>Todo correcto.</translation>
    </message>
    <message numerus="yes">
        <source>Problems found on %n port(s): each PROBLEM line says why it matters and the fix to type.</source>
        <translation>
            <numerusform>Problemas encontrados en %n puerto: cada línea PROBLEMA dice por qué importa y la corrección que hay que escribir.</numerusform>
            <numerusform>Problemas encontrados en %n puertos: cada línea PROBLEMA dice por qué importa y la corrección que hay que escribir.</numerusform>
        </translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informe</translation>
    </message>
    <message>
        <source>Ports checked</source>
        <translation>Puertos comprobados</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Comprobando...</translation>
    </message>
    <message>
        <source>Checking %1 (%2 of %3)...</source>
        <translation>Comprobando %1 (%2 de %3)...</translation>
    </message>
</context>
<context>
    <name>Printout</name>
    <message>
        <source>Unable to write the PDF file %1.</source>
        <translation>No se puede escribir el archivo PDF %1.</translation>
    </message>
    <message>
        <source>No printer is available. Use Select Printer to choose one, or to print to a PDF file.</source>
        <translation>No hay ninguna impresora disponible. Use «Seleccionar impresora» para elegir una, o para imprimir en un archivo PDF.</translation>
    </message>
    <message>
        <source>Unable to print on %1.</source>
        <translation>No se puede imprimir en %1.</translation>
    </message>
    <message>
        <source>ZAM Settings</source>
        <translation>Configuración ZAM</translation>
    </message>
    <message>
        <source>Memory</source>
        <translation>Memoria</translation>
    </message>
</context>
<context>
    <name>RevisionWarning</name>
    <message>
        <source>mem %1</source>
        <comment>an address no control shows</comment>
        <translation>mem. %1</translation>
    </message>
    <message>
        <source>%1: not sent, needs revision %2; module is %3</source>
        <comment>a setting, the revision that has it, the module&apos;s series and revision</comment>
        <translation>%1: no enviado, requiere la revisión %2; el módulo es %3</translation>
    </message>
</context>
<context>
    <name>SaveSettings</name>
    <message>
        <source>Warning</source>
        <translation>Advertencia</translation>
    </message>
    <message>
        <source>Overwrite existing file?</source>
        <translation>¿Sobrescribir el archivo existente?</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Error opening file for writing</source>
        <translation>Error al abrir el archivo para escritura</translation>
    </message>
    <message>
        <source>Error writing to settings file</source>
        <translation>Error al escribir el archivo de configuración</translation>
    </message>
    <message>
        <source>ZAM Settings File</source>
        <translation>Archivo de configuración ZAM</translation>
    </message>
</context>
<context>
    <name>SettingFields</name>
    <message>
        <source>Even</source>
        <translation>Par</translation>
    </message>
    <message>
        <source>Odd</source>
        <translation>Impar</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Ninguno</translation>
    </message>
    <message>
        <source>Hardware</source>
        <translation>Hardware</translation>
    </message>
    <message>
        <source>Code Only</source>
        <translation>Solo código</translation>
    </message>
    <message>
        <source>Code + Start Char</source>
        <translation>Código + car. inicio</translation>
    </message>
    <message>
        <source>Code + End Char</source>
        <translation>Código + car. fin</translation>
    </message>
    <message>
        <source>Code + Start &amp; End</source>
        <translation>Código + inicio &amp; fin</translation>
    </message>
    <message>
        <source>Code + Start, End &amp; Sep</source>
        <translation>Código + inicio, fin &amp; sep.</translation>
    </message>
    <message>
        <source>Binary (Raw)</source>
        <translation>Binario (bruto)</translation>
    </message>
    <message>
        <source>Decimal</source>
        <translation>Decimal</translation>
    </message>
    <message>
        <source>Hexadecimal</source>
        <translation>Hexadecimal</translation>
    </message>
    <message>
        <source>Binary (ASCII)</source>
        <translation>Binario (ASCII)</translation>
    </message>
    <message>
        <source>Do not check</source>
        <translation>No comprobar</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Comprobar</translation>
    </message>
    <message>
        <source>Track 1</source>
        <translation>Pista 1</translation>
    </message>
    <message>
        <source>Track 2/3</source>
        <translation>Pista 2/3</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Fin</translation>
    </message>
    <message>
        <source>Start after Seperator</source>
        <translation>Inicio tras sep.</translation>
    </message>
    <message>
        <source>End after Seperator</source>
        <translation>Fin tras sep.</translation>
    </message>
    <message>
        <source>Factory ID</source>
        <translation>ID de fábrica</translation>
    </message>
    <message>
        <source>User Memory</source>
        <translation>Memoria de usuario</translation>
    </message>
    <message>
        <source>Binary</source>
        <translation>Binario</translation>
    </message>
    <message>
        <source>Base 12</source>
        <translation>Base 12</translation>
    </message>
    <message>
        <source>No Filtering</source>
        <translation>Sin filtrar</translation>
    </message>
    <message>
        <source>Filter</source>
        <translation>Filtrar</translation>
    </message>
    <message>
        <source>Filter &amp; Send Good</source>
        <translation>Filtrar y enviar los buenos</translation>
    </message>
    <message>
        <source>1 Beep</source>
        <translation>1 pitido</translation>
    </message>
    <message>
        <source>2 Beeps</source>
        <translation>2 pitidos</translation>
    </message>
    <message>
        <source>3 Beeps</source>
        <translation>3 pitidos</translation>
    </message>
    <message>
        <source>4 Beeps</source>
        <translation>4 pitidos</translation>
    </message>
    <message>
        <source>5 Beeps</source>
        <translation>5 pitidos</translation>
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
        <translation>Silencio</translation>
    </message>
    <message>
        <source>Warble</source>
        <translation>Trino</translation>
    </message>
    <message>
        <source>Ramp Up</source>
        <translation>Rampa ascendente</translation>
    </message>
    <message>
        <source>Ramp Down</source>
        <translation>Rampa descendente</translation>
    </message>
    <message>
        <source>Blarp</source>
        <translation>Blarp</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Estándar</translation>
    </message>
    <message>
        <source>Wiegand Extender</source>
        <translation>Extensor Wiegand</translation>
    </message>
    <message>
        <source>4 bit burst</source>
        <translation>Ráfaga 4 bits</translation>
    </message>
    <message>
        <source>4 bit burst w/o * #</source>
        <translation>Ráfaga 4 bits sin * #</translation>
    </message>
    <message>
        <source>8 bit burst</source>
        <translation>Ráfaga 8 bits</translation>
    </message>
    <message>
        <source>8 bit burst w/o * #</source>
        <translation>Ráfaga 8 bits sin * #</translation>
    </message>
    <message>
        <source>Baud Rate (mem 000)</source>
        <translation>Velocidad en baudios (mem. 000)</translation>
    </message>
    <message>
        <source>Parity (mem 001)</source>
        <translation>Paridad (mem. 001)</translation>
    </message>
    <message>
        <source>Handshaking (mem 002)</source>
        <translation>Control de flujo (mem. 002)</translation>
    </message>
    <message>
        <source>Send Data Config (mem 003)</source>
        <translation>Formato de envío (mem. 003)</translation>
    </message>
    <message>
        <source>Start Data Character (mem 004)</source>
        <translation>Carácter de inicio (mem. 004)</translation>
    </message>
    <message>
        <source>End Data Character (mem 005)</source>
        <translation>Carácter de fin (mem. 005)</translation>
    </message>
    <message>
        <source>Separator Character (mem 006)</source>
        <translation>Carácter separador (mem. 006)</translation>
    </message>
    <message>
        <source>Site Code (mem 020-023)</source>
        <translation>Código de instalación (mem. 020-023)</translation>
    </message>
    <message>
        <source>No. Bits in Site Code (mem 024)</source>
        <translation>N.º bits cód. instalación (mem. 024)</translation>
    </message>
    <message>
        <source>No. Bits in User Code (mem 025)</source>
        <translation>N.º bits cód. usuario (mem. 025)</translation>
    </message>
    <message>
        <source>No. Bits for Start Parity (mem 026)</source>
        <translation>N.º bits paridad inicial (mem. 026)</translation>
    </message>
    <message>
        <source>No. Bits for End Parity (mem 027)</source>
        <translation>N.º bits paridad final (mem. 027)</translation>
    </message>
    <message>
        <source>Start Parity Polarity (mem 028)</source>
        <translation>Tipo de paridad inicial (mem. 028)</translation>
    </message>
    <message>
        <source>End Parity Polarity (mem 029)</source>
        <translation>Tipo de paridad final (mem. 029)</translation>
    </message>
    <message>
        <source>RS232 Conversion Format (mem 030)</source>
        <translation>Formato de conversión RS232 (mem. 030)</translation>
    </message>
    <message>
        <source>(Binary (ASCII) revision 2g onwards)</source>
        <translation>(Binario (ASCII) desde la revisión 2g)</translation>
    </message>
    <message>
        <source>Check Received Parity (mem 031)</source>
        <translation>Comprobar paridad recibida (mem. 031)</translation>
    </message>
    <message>
        <source>(revision 2b onwards)</source>
        <translation>(desde la revisión 2b)</translation>
    </message>
    <message>
        <source>No. Characters to Read  (mem 040)</source>
        <translation>N.º caracteres a leer (mem. 040)</translation>
    </message>
    <message>
        <source>Track Data Type (mem 041)</source>
        <translation>Tipo de datos de pista (mem. 041)</translation>
    </message>
    <message>
        <source>Read from Start or End (mem 042)</source>
        <translation>Leer desde inicio o fin (mem. 042)</translation>
    </message>
    <message>
        <source>(rev 2b, after Seperator 2e onwards)</source>
        <translation>(rev. 2b, tras separador desde 2e)</translation>
    </message>
    <message>
        <source>Type of Data Bits to Read (mem 060)</source>
        <translation>Tipo de datos a leer (mem. 060)</translation>
    </message>
    <message>
        <source>No. bits to Read (mem 061)</source>
        <translation>N.º bits a leer (mem. 061)</translation>
    </message>
    <message>
        <source>Memory Read Address (mem 062-063)</source>
        <translation>Dirección de lectura (mem. 062-063)</translation>
    </message>
    <message>
        <source>RS232 Conversion Format (mem 064)</source>
        <translation>Formato de conversión RS232 (mem. 064)</translation>
    </message>
    <message>
        <source>Tarvik Conversion Format (mem 065)</source>
        <translation>Formato de conversión Tarvik (mem. 065)</translation>
    </message>
    <message>
        <source>RS232 Filter Type (mem 080)</source>
        <translation>Tipo de filtro RS232 (mem. 080)</translation>
    </message>
    <message>
        <source>Good Response Character (mem 081)</source>
        <translation>Señal de lectura correcta (mem. 081)</translation>
    </message>
    <message>
        <source>Bad Response Character (mem 082)</source>
        <translation>Señal de lectura errónea (mem. 082)</translation>
    </message>
    <message>
        <source>Wiegand Conversion Mode (mem 083)</source>
        <translation>Modo de conversión Wiegand (mem. 083)</translation>
    </message>
    <message>
        <source>(burst modes valid revision 2c onwards)</source>
        <translation>(modos ráfaga desde la revisión 2c)</translation>
    </message>
    <message>
        <source>Burst Mode Delay in 0.1secs (mem 084)</source>
        <translation>Retardo modo ráfaga en 0,1 s (mem. 084)</translation>
    </message>
    <message>
        <source>(revision 2e onwards)</source>
        <translation>(desde la revisión 2e)</translation>
    </message>
    <message>
        <source>&amp;RS232 Settings</source>
        <translation>Configuración &amp;RS232</translation>
    </message>
    <message>
        <source>&amp;Wiegand Settings</source>
        <translation>Configuración &amp;Wiegand</translation>
    </message>
    <message>
        <source>&amp;Clock &amp;&amp; Data Settings</source>
        <translation>Configuración &amp;Clock &amp;&amp; Data</translation>
    </message>
    <message>
        <source>&amp;iButton Settings</source>
        <translation>Configuración &amp;iButton</translation>
    </message>
    <message>
        <source>&amp;Tarvik Settings</source>
        <translation>Configuración &amp;Tarvik</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About...</source>
        <translation>Acerca de...</translation>
    </message>
    <message>
        <source>Programming Software</source>
        <translation>Software de programación</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Versión</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Orvane logo</source>
        <translation>Logotipo de Orvane</translation>
    </message>
    <message>
        <source>Tarvik logo</source>
        <translation>Logotipo de Tarvik</translation>
    </message>
</context>
<context>
    <name>TMain</name>
    <message>
        <source>Ba&amp;tch Programming...</source>
        <translation>&amp;Programación por lotes...</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value.</source>
        <translation>«%1» no es un número entero válido.</translation>
    </message>
    <message>
        <source>Error opening file &apos;%1&apos; for reading</source>
        <translation>Error al abrir el archivo «%1» para lectura</translation>
    </message>
    <message>
        <source>

The work itself went ahead.</source>
        <translation>

El trabajo en sí se realizó.</translation>
    </message>
    <message>
        <source>C&amp;OM Port</source>
        <translation>&amp;Puerto COM</translation>
    </message>
    <message>
        <source>Current Series</source>
        <translation>Serie actual</translation>
    </message>
    <message>
        <source>&amp;Get Settings From ZAM</source>
        <translation>&amp;Leer configuración del ZAM</translation>
    </message>
    <message>
        <source>&amp;Send Settings To ZAM</source>
        <translation>&amp;Enviar configuración al ZAM</translation>
    </message>
    <message>
        <source>G&amp;et Series &amp;&amp; Revision</source>
        <translation>Leer &amp;serie y revisión</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Load Settings</source>
        <translation>&amp;Cargar configuración</translation>
    </message>
    <message>
        <source>&amp;Save Settings</source>
        <translation>&amp;Guardar configuración</translation>
    </message>
    <message>
        <source>&amp;Print Settings</source>
        <translation>&amp;Imprimir configuración</translation>
    </message>
    <message>
        <source>&amp;History...</source>
        <translation>&amp;Historial...</translation>
    </message>
    <message>
        <source>History Se&amp;rver...</source>
        <translation>&amp;Servidor de historial...</translation>
    </message>
    <message>
        <source>&amp;Back Up Module Before Send</source>
        <translation>Copia de seguridad del módulo antes de en&amp;viar</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>Sa&amp;lir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>Ay&amp;uda</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Contenido</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Acerca de</translation>
    </message>
    <message>
        <source>The module&apos;s settings could not be backed up into the history %1: %2<byte value="xd"/><byte value="xd"/>Nothing was written to the module. Free the disk or the history, or turn off File, Back Up Module Before Send to send without a backup.</source>
        <translation>No se pudo hacer copia de seguridad de la configuración del módulo en el historial %1: %2<byte value="xd"/><byte value="xd"/>No se escribió nada en el módulo. Libere el disco o el historial, o desactive Archivo, Copia de seguridad del módulo antes de enviar para enviar sin copia de seguridad.</translation>
    </message>
    <message>
        <source>History Server</source>
        <translation>Servidor de historial</translation>
    </message>
    <message>
        <source>Password for %1:</source>
        <translation>Contraseña para %1:</translation>
    </message>
    <message>
        <source>

The entries stay on this computer and are uploaded when the server can be reached. The work itself goes on.</source>
        <translation>

Las entradas se quedan en este ordenador y se suben cuando se pueda acceder al servidor. El trabajo en sí continúa.</translation>
    </message>
    <message>
        <source>The adapter last used is not plugged in:
%1
Plug it in, or choose another port.</source>
        <translation>El último adaptador usado no está conectado:
%1
Conéctelo o elija otro puerto.</translation>
    </message>
    <message>
        <source>Module &amp;Label</source>
        <translation>Eti&amp;queta del módulo</translation>
    </message>
    <message>
        <source>none: the next entry gets no label</source>
        <translation>ninguna: la próxima entrada no tendrá etiqueta</translation>
    </message>
    <message>
        <source>The label the next Get or Send records with its history entries (Ctrl+B or Alt+L, then type or scan it). A completed Send clears it.</source>
        <translation>La etiqueta que la próxima lectura o el próximo envío registra con sus entradas del historial (Ctrl+B o Alt+Q, y luego escríbala o escanéela). Un envío completado la borra.</translation>
    </message>
    <message>
        <source>A number from %1 to %2</source>
        <translation>Un número de %1 a %2</translation>
    </message>
    <message>
        <source>Check Serial &amp;Ports...</source>
        <translation>Comprobar &amp;puertos serie...</translation>
    </message>
    <message>
        <source>(absent) %1</source>
        <translation>(ausente) %1</translation>
    </message>
    <message>
        <source>Absent adapter: %1</source>
        <translation>Adaptador ausente: %1</translation>
    </message>
    <message>
        <source>Settings read from module %1</source>
        <translation>Configuración leída del módulo %1</translation>
    </message>
    <message>
        <source>Settings sent</source>
        <translation>Configuración enviada</translation>
    </message>
    <message>
        <source>Series and revision read: %1</source>
        <translation>Serie y revisión leídas: %1</translation>
    </message>
    <message>
        <source>Clear Module Label</source>
        <translation>Borrar la etiqueta del módulo</translation>
    </message>
    <message numerus="yes">
        <source>The settings read differ from the latest known settings of &quot;%1&quot; at %n address(es) (%2 of %3).

Is this still the module &quot;%1&quot;?

Yes: the Get is recorded under this label. No: the label is cleared and the Get is recorded without one.</source>
        <translation>
            <numerusform>Los ajustes leídos difieren de los últimos ajustes conocidos de «%1» en %n dirección (%2 del %3).

¿Sigue siendo el módulo «%1»?

Sí: la lectura se registra con esta etiqueta. No: la etiqueta se borra y la lectura se registra sin etiqueta.</numerusform>
            <numerusform>Los ajustes leídos difieren de los últimos ajustes conocidos de «%1» en %n direcciones (%2 del %3).

¿Sigue siendo el módulo «%1»?

Sí: la lectura se registra con esta etiqueta. No: la etiqueta se borra y la lectura se registra sin etiqueta.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>TPrintForm</name>
    <message>
        <source>Print Settings</source>
        <translation>Imprimir configuración</translation>
    </message>
    <message>
        <source>Label Setup</source>
        <translation>Configurar página</translation>
    </message>
    <message>
        <source>&amp;Left Margin</source>
        <translation>Margen &amp;izquierdo</translation>
    </message>
    <message>
        <source>&amp;Top Margin</source>
        <translation>Margen &amp;superior</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Paper &amp;Orientation</source>
        <translation>&amp;Orientación del papel</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>Im&amp;primir</translation>
    </message>
    <message>
        <source>Select P&amp;rinter</source>
        <translation>Seleccionar i&amp;mpresora</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Font</source>
        <translation>&amp;Fuente</translation>
    </message>
    <message>
        <source>In millimetres</source>
        <translation>En milímetros</translation>
    </message>
    <message>
        <source>Paper Orientation</source>
        <translation>Orientación del papel</translation>
    </message>
</context>
</TS>
