<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es" sourcelanguage="en">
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
        <translation>La configuración de la &amp;ventana</translation>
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
        <translation>&amp;Comprobar</translation>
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
        <translation>Marque los puertos en los que programar.</translation>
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
        <source>Write &amp;all addresses</source>
        <translation>Escribir &amp;todas las direcciones</translation>
    </message>
    <message>
        <source>Off: only the addresses the backup found different are written; the verify reads every address back.</source>
        <translation>Desmarcado: solo se escriben las direcciones que la copia encontró distintas; la verificación relee todas las direcciones.</translation>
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
        <source>Check Serial Ports...</source>
        <translation>Comprobar puertos serie...</translation>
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
        <translation>Copia</translation>
    </message>
    <message>
        <source>Verify</source>
        <translation>Verificación</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restauración</translation>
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
        <translation>El servidor de historial del equipo, como dirección PostgreSQL. Cada entrada se guarda primero en este equipo y se sube cuando se puede acceder al servidor. Déjelo vacío para guardar el historial solo en este equipo.</translation>
    </message>
    <message>
        <source>from ~/.pgpass, PGPASSWORD or a service file</source>
        <translation>desde ~/.pgpass, PGPASSWORD o un archivo de servicio</translation>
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
        <source>The address holds a password, and the settings never keep one. Put it in ~/.pgpass, or type it in the Password box for this run.</source>
        <translation>La dirección contiene una contraseña, y la configuración nunca guarda ninguna. Póngala en ~/.pgpass, o escríbala en el campo Contraseña para esta sesión.</translation>
    </message>
    <message>
        <source>No server: the history stays on this computer.</source>
        <translation>Sin servidor: el historial se queda en este equipo.</translation>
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
        <translation>Servidor de &amp;laboratorio: usarlo sin comprobar que es el del equipo</translation>
    </message>
    <message>
        <source>The address does not check the server&apos;s certificate, so any computer that answers there would get the password and the history. Add sslmode=verify-full and sslrootcert naming the company&apos;s CA file; for a lab&apos;s server only, tick &quot;Lab server&quot;.</source>
        <translation>La dirección no comprueba el certificado del servidor, así que cualquier equipo que responda allí recibiría la contraseña y el historial. Añada sslmode=verify-full y sslrootcert con el archivo de la CA de la empresa; solo para un servidor de laboratorio, marque «Servidor de laboratorio».</translation>
    </message>
    <message>
        <source>The history server is used without checking that it is the team&apos;s: the password and the history go to whichever computer answers at the address. Use this for a lab&apos;s server only.</source>
        <translation>El servidor de historial se usa sin comprobar que es el del equipo: la contraseña y el historial van al equipo que responda en la dirección. Úselo solo para un servidor de laboratorio.</translation>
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
        <translation>Hecho</translation>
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
        <translation>La configuración de la entrada %1 reenviada.</translation>
    </message>
    <message>
        <source>Its backup is entry %1: Restore Backup sends it back to the module.</source>
        <translation>Su copia de seguridad es la entrada %1: Restaurar copia la reenvía al módulo.</translation>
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
        <translation>Releído distinto: mem. %1.</translation>
    </message>
    <message>
        <source>It holds no complete settings: the transfer ended early.</source>
        <translation>No contiene una configuración completa: la transferencia terminó antes.</translation>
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
        <translation>usuario, equipo, sitio, programa o puerto</translation>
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
        <translation>Equipo</translation>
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
        <translation>Restaurar copia</translation>
    </message>
    <message>
        <source>Send the backup taken before the interrupted Send back to the module</source>
        <translation>Reenviar al módulo la copia hecha antes del envío interrumpido</translation>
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
        <translation>Cargando las entradas del equipo desde %1...</translation>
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
        <translation>La copia %1 no contiene una configuración completa.</translation>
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
        <translation>copia</translation>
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
        <translation>copiando</translation>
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
        <translation>hecho: retire el módulo</translation>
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
        <translation>«%1» ya se asignó a un módulo en esta tanda (en %2).</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already in the history for a module%2: entry #%3 of %4 on %5.</source>
        <translation>«%1» ya está en el historial para un módulo%2: entrada n.º %3 del %4 en %5.</translation>
    </message>
    <message>
        <source> of site &quot;%1&quot;</source>
        <translation> del sitio «%1»</translation>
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
        <translation>Compruebe que el puente Link 1 está quitado, que el ZAM está en modo programación y que el puerto COM elegido es el correcto.</translation>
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
        <source>%1 labelled module(s), each with its latest known settings (from its latest Get, backup, or verified Send).</source>
        <translation>%1 módulo(s) etiquetado(s), cada uno con su última configuración conocida (de su última lectura, copia de seguridad o envío comprobado).</translation>
    </message>
    <message>
        <source>Error opening file &apos;%1&apos; for reading</source>
        <translation>Error al abrir el archivo &apos;%1&apos; para lectura</translation>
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
        <translation>Cargando los módulos del equipo desde %1...</translation>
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
        <translation>Ningún puerto que comprobar.</translation>
    </message>
    <message>
        <source>All fine.</source>
        <translation>Todo correcto.</translation>
    </message>
    <message numerus="yes">
        <source>Problems found on %n port(s): each PROBLEM line says why it matters and the fix to type.</source>
        <translation>
            <numerusform>Problemas encontrados en %n puerto: cada línea PROBLEM dice por qué importa y la corrección que hay que escribir.</numerusform>
            <numerusform>Problemas encontrados en %n puertos: cada línea PROBLEM dice por qué importa y la corrección que hay que escribir.</numerusform>
        </translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Informe</translation>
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
        <translation>Filtrar &amp; enviar buenos</translation>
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
        <translation>&amp;Obtener configuración del ZAM</translation>
    </message>
    <message>
        <source>&amp;Send Settings To ZAM</source>
        <translation>&amp;Enviar configuración al ZAM</translation>
    </message>
    <message>
        <source>G&amp;et Series &amp;&amp; Revision</source>
        <translation>Obtener &amp;serie &amp;&amp; revisión</translation>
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
        <translation>No se pudo hacer copia de seguridad de la configuración del módulo en el historial %1: %2<byte value="xd"/><byte value="xd"/>No se escribió nada en el módulo. Libere el disco o el historial, o desactive Archivo, Copia de seguridad del módulo antes de enviar para enviar sin copia.</translation>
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

Las entradas se quedan en este equipo y se suben cuando se pueda acceder al servidor. El trabajo en sí continúa.</translation>
    </message>
    <message>
        <source>%1 (absent)</source>
        <translation>%1 (ausente)</translation>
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
        <translation>Etiqueta del módu&amp;lo</translation>
    </message>
    <message>
        <source>none: the next entry gets no label</source>
        <translation>ninguna: la próxima entrada no tendrá etiqueta</translation>
    </message>
    <message>
        <source>The label the next Get or Send records with its history entries (Ctrl+B or Alt+L, then type or scan it). A completed Send clears it.</source>
        <translation>La etiqueta que la próxima lectura o envío registra con sus entradas del historial (Ctrl+B o Alt+L, y luego escríbala o escanéela). Un envío completado la borra.</translation>
    </message>
    <message>
        <source>A number from %1 to %2</source>
        <translation>Un número de %1 a %2</translation>
    </message>
    <message>
        <source>Check Serial &amp;Ports...</source>
        <translation>Comprobar &amp;puertos serie...</translation>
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
        <translation>Preparar página</translation>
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
</context>
</TS>
