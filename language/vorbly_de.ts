<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de" sourcelanguage="en">
<context>
    <name>AddSongsCommand</name>
    <message>
        <source>Add Song</source>
        <translation>Song hinzufügen</translation>
    </message>
    <message>
        <source>Add %1 Songs</source>
        <translation>%1 Songs hinzufügen</translation>
    </message>
</context>
<context>
    <name>Asker</name>
    <message>
        <source>The name refused: </source>
        <translation>Abgelehnter Name: </translation>
    </message>
    <message>
        <source>The names refused: </source>
        <translation>Abgelehnte Namen: </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Ordner hinzufügen</translation>
    </message>
    <message>
        <source>Wrong folder name. Action canceled</source>
        <translation>Falscher Ordnername. Vorgang abgebrochen</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Ordnername</translation>
    </message>
    <message>
        <source>The device cannot read &quot;%1&quot; as a folder&apos;s name. Make the folder &quot;%2&quot; instead?</source>
        <translation>Das Gerät kann „%1“ nicht als Ordnernamen lesen. Stattdessen den Ordner „%2“ anlegen?</translation>
    </message>
</context>
<context>
    <name>AudioPanel</name>
    <message>
        <source>Wrong name. Only Latin characters, digits and Special Characters (except &lt;&gt;:&quot;|?*) are allowed. Action canceled</source>
        <translation>Falscher Name. Erlaubt sind nur lateinische Buchstaben, Ziffern und Sonderzeichen (außer &lt;&gt;:&quot;|?*). Vorgang abgebrochen</translation>
    </message>
    <message>
        <source>The drive was disconnected. It still has its old files: this one was not written to it. Copy it again once the drive is back.</source>
        <translation>Das Laufwerk wurde getrennt. Es hat noch seine alten Dateien: diese hier wurde nicht darauf geschrieben. Kopieren Sie sie erneut, sobald das Laufwerk wieder da ist.</translation>
    </message>
    <message>
        <source>To use a midi track just place it in the same folder with your &quot;Track #1&quot; WAV file. That midi file must be named as the &quot;Track #1&quot; too (for example Song-Track1.wav and Song-Track1.mid). The size of the midi file has to be less than 4 </source>
        <translation>Um eine MIDI-Spur zu nutzen, legen Sie sie in denselben Ordner wie Ihre WAV-Datei „Track #1“. Die MIDI-Datei muss auch wie „Track #1“ heißen (zum Beispiel Song-Track1.wav und Song-Track1.mid). Die MIDI-Datei muss kleiner sein als 4 </translation>
    </message>
    <message>
        <source>A file with this name already exists.<byte value="xd"/>
Do you want to replace it?</source>
        <translation>Eine Datei mit diesem Namen gibt es schon.<byte value="xd"/>
Möchten Sie sie ersetzen?</translation>
    </message>
    <message>
        <source>Yes to all</source>
        <translation>Ja für alle</translation>
    </message>
    <message>
        <source>No to all</source>
        <translation>Nein für alle</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in %2</source>
        <translation>„%1“ in %2</translation>
    </message>
    <message>
        <source>
No song links it.</source>
        <translation>
Kein Song verweist darauf.</translation>
    </message>
    <message>
        <source>
1 song links it and will play the new file.</source>
        <translation>
1 Song verweist darauf und spielt dann die neue Datei.</translation>
    </message>
    <message>
        <source>
%1 songs link it and will play the new file.</source>
        <translation>
%1 Songs verweisen darauf und spielen dann die neue Datei.</translation>
    </message>
    <message>
        <source>ADD FOLDER</source>
        <translation>NEUER ORDNER</translation>
    </message>
    <message>
        <source>ADD WAV</source>
        <translation>WAV HINZU</translation>
    </message>
    <message>
        <source>ADD MIDI</source>
        <translation>MIDI HINZU</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>Ordner hinzufügen...</translation>
    </message>
    <message>
        <source>Add WAV...</source>
        <translation>WAV hinzufügen...</translation>
    </message>
    <message>
        <source>Add MIDI...</source>
        <translation>MIDI hinzufügen...</translation>
    </message>
    <message>
        <source>Make Click...</source>
        <translation>Klick erstellen...</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Umbenennen...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>The folder was not created.</source>
        <translation>Der Ordner wurde nicht angelegt.</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>%1
%2 of %3 MB, %4 MB/s, %5 s left</source>
        <translation>%1
%2 von %3 MB, %4 MB/s, noch %5 s</translation>
    </message>
    <message>
        <source>%1
Measuring its loudness</source>
        <translation>%1
Ihre Lautheit wird gemessen</translation>
    </message>
    <message>
        <source>The file was not copied.
%1
%2</source>
        <translation>Die Datei wurde nicht kopiert.
%1
%2</translation>
    </message>
    <message>
        <source>The file was not copied.</source>
        <translation>Die Datei wurde nicht kopiert.</translation>
    </message>
    <message>
        <source>Shorter than it claims</source>
        <translation>Kürzer als angegeben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is shorter than it claims: its sound ends after %2 of %3, so it may be cut off. The copy on the drive ends there too.
Keep the copy?</source>
        <translation>„%1“ ist kürzer als angegeben: der Klang endet nach %2 von %3, die Datei ist also vielleicht abgeschnitten. Die Kopie auf dem Laufwerk endet dort auch.
Kopie behalten?</translation>
    </message>
    <message>
        <source>The copy was not removed.</source>
        <translation>Die Kopie wurde nicht entfernt.</translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation>Diese Meldung nicht mehr zeigen</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Umbenennen</translation>
    </message>
    <message>
        <source>The new name must end in .%1, as the old one does. Action canceled</source>
        <translation>Der neue Name muss wie der alte auf .%1 enden. Vorgang abgebrochen</translation>
    </message>
    <message>
        <source>No song links it.</source>
        <translation>Kein Song verweist darauf.</translation>
    </message>
    <message>
        <source>1 song links it and will be changed to the new name.</source>
        <translation>1 Song verweist darauf und wird auf den neuen Namen umgestellt.</translation>
    </message>
    <message>
        <source>%1 songs link it and will be changed to the new name.</source>
        <translation>%1 Songs verweisen darauf und werden auf den neuen Namen umgestellt.</translation>
    </message>
    <message>
        <source>
Its MIDI file %1 is renamed with it.</source>
        <translation>
Seine MIDI-Datei %1 wird mit umbenannt.</translation>
    </message>
    <message>
        <source>Rename &quot;%1&quot; to &quot;%2&quot;?
%3</source>
        <translation>„%1“ in „%2“ umbenennen?
%3</translation>
    </message>
    <message>
        <source>No audio files yet: drop WAV files here, or use ADD WAV.</source>
        <translation>Noch keine Audiodateien: ziehen Sie WAV-Dateien hierher oder nutzen Sie WAV HINZU.</translation>
    </message>
    <message>
        <source>New folder in %1:</source>
        <translation>Neuer Ordner in %1:</translation>
    </message>
    <message>
        <source>Other audio files, made WAV files (*.flac *.aif *.aiff *.aifc *.ogg *.oga *.mp3)</source>
        <translation>Andere Audiodateien, zu WAV gemacht (*.flac *.aif *.aiff *.aifc *.ogg *.oga *.mp3)</translation>
    </message>
    <message>
        <source>Delete folder?</source>
        <translation>Ordner löschen?</translation>
    </message>
    <message>
        <source>Deleting a folder can affect playlists.<byte value="xd"/>
Are you sure you want to delete the folder?</source>
        <translation>Das Löschen eines Ordners kann Playlists betreffen.<byte value="xd"/>
Möchten Sie den Ordner wirklich löschen?</translation>
    </message>
    <message>
        <source>The folder was not deleted.</source>
        <translation>Der Ordner wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>Delete file?</source>
        <translation>Datei löschen?</translation>
    </message>
    <message>
        <source>Deleting a file can affect playlists.<byte value="xd"/>
Are you sure you want to delete the file?</source>
        <translation>Das Löschen einer Datei kann Playlists betreffen.<byte value="xd"/>
Möchten Sie die Datei wirklich löschen?</translation>
    </message>
    <message>
        <source>The file was not deleted.</source>
        <translation>Die Datei wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>LÖSCHEN</translation>
    </message>
    <message>
        <source>RENAME</source>
        <translation>UMBENENNEN</translation>
    </message>
    <message>
        <source>Rename?</source>
        <translation>Umbenennen?</translation>
    </message>
    <message>
        <source>Replace?</source>
        <translation>Ersetzen?</translation>
    </message>
</context>
<context>
    <name>CheckQel</name>
    <message>
        <source>Error qel</source>
        <translation>Fehlerhafte QEL</translation>
    </message>
    <message>
        <source>Error count: 0</source>
        <translation>Fehler: 0</translation>
    </message>
    <message>
        <source>Error count: %1</source>
        <translation>Fehler: %1</translation>
    </message>
    <message>
        <source>The check is incomplete: 1 file or folder could not be read.</source>
        <translation>Die Prüfung ist unvollständig: 1 Datei oder Ordner war nicht lesbar.</translation>
    </message>
    <message>
        <source>The check is incomplete: %1 files or folders could not be read.</source>
        <translation>Die Prüfung ist unvollständig: %1 Dateien oder Ordner waren nicht lesbar.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>ClickMaker</name>
    <message>
        <source>Wood</source>
        <translation>Holz</translation>
    </message>
    <message>
        <source>Beep</source>
        <translation>Piep</translation>
    </message>
    <message>
        <source>Tick</source>
        <translation>Tick</translation>
    </message>
</context>
<context>
    <name>ClickTrack</name>
    <message>
        <source>add link</source>
        <translation>verknüpfen</translation>
    </message>
    <message>
        <source>T2 Subtrack (Click)</source>
        <translation>T2 Nebenspur (Klick)</translation>
    </message>
</context>
<context>
    <name>ClickWork</name>
    <message>
        <source>Replace the click?</source>
        <translation>Klick ersetzen?</translation>
    </message>
    <message>
        <source>This song has a click already. Replace it with the new one, or keep both?</source>
        <translation>Dieser Song hat schon einen Klick. Durch den neuen ersetzen oder beide behalten?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in %2 goes to the trash; Undo brings it back.</source>
        <translation>„%1“ in %2 kommt in den Papierkorb; Rückgängig holt ihn zurück.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Ersetzen</translation>
    </message>
    <message>
        <source>Keep Both</source>
        <translation>Beide behalten</translation>
    </message>
    <message>
        <source>The click was not made.</source>
        <translation>Der Klick wurde nicht erstellt.</translation>
    </message>
    <message>
        <source>The song %1 could not be read.</source>
        <translation>Der Song %1 war nicht lesbar.</translation>
    </message>
    <message>
        <source>%1 cannot be played, so no click can be made for it.</source>
        <translation>%1 lässt sich nicht abspielen, also kann kein Klick dafür erstellt werden.</translation>
    </message>
    <message>
        <source>The song&apos;s T1 links no WAV file that plays. Link T1 first, then make its click.</source>
        <translation>T1 des Songs verweist auf keine abspielbare WAV-Datei. Verknüpfen Sie erst T1, dann erstellen Sie den Klick.</translation>
    </message>
    <message>
        <source>Making the click</source>
        <translation>Der Klick wird erstellt</translation>
    </message>
    <message>
        <source>Make Click</source>
        <translation>Klick erstellen</translation>
    </message>
    <message>
        <source>The song file was changed on the drive after it was read, so nothing was changed. Try again.</source>
        <translation>Die Song-Datei wurde auf dem Laufwerk geändert, nachdem sie gelesen wurde; daher wurde nichts geändert. Versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The click was not matched.</source>
        <translation>Der Klick wurde nicht angepasst.</translation>
    </message>
    <message>
        <source>Both of the song&apos;s tracks must link WAV files that play before T2 can be matched to T1&apos;s rate.</source>
        <translation>Beide Spuren des Songs müssen auf abspielbare WAV-Dateien verweisen, bevor T2 an die Rate von T1 angepasst werden kann.</translation>
    </message>
    <message>
        <source>T1 and T2 are both at %1 Hz: there is no rate to match.</source>
        <translation>T1 und T2 haben beide %1 Hz: es gibt keine Rate anzupassen.</translation>
    </message>
    <message>
        <source>Matching the click&apos;s rate</source>
        <translation>Die Rate des Klicks wird angepasst</translation>
    </message>
    <message>
        <source>Match T1&apos;s Rate</source>
        <translation>An Rate von T1 anpassen</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>Compare Drives</source>
        <translation>Laufwerke vergleichen</translation>
    </message>
    <message>
        <source>The same</source>
        <translation>Gleich</translation>
    </message>
    <message>
        <source>Differs</source>
        <translation>Verschieden</translation>
    </message>
    <message>
        <source>Only on %1</source>
        <translation>Nur auf %1</translation>
    </message>
    <message>
        <source>%1 and %2 hold the same songs and files (%3 files).</source>
        <translation>%1 und %2 enthalten dieselben Songs und Dateien (%3 Dateien).</translation>
    </message>
    <message>
        <source>%1 and %2 differ: %3 of %4 files.</source>
        <translation>%1 und %2 unterscheiden sich: %3 von %4 Dateien.</translation>
    </message>
    <message>
        <source>Song or file</source>
        <translation>Song oder Datei</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Zustand</translation>
    </message>
    <message>
        <source>What differs</source>
        <translation>Was sich unterscheidet</translation>
    </message>
    <message>
        <source>Songs: %1 of %2 differ</source>
        <translation>Songs: %1 von %2 verschieden</translation>
    </message>
    <message>
        <source>Files: %1 of %2 differ</source>
        <translation>Dateien: %1 von %2 verschieden</translation>
    </message>
    <message>
        <source>%1 bytes here, %2 there</source>
        <translation>hier %1 Bytes, dort %2</translation>
    </message>
</context>
<context>
    <name>CopySummary</name>
    <message>
        <source>it cannot be read as sound</source>
        <translation>sie ist nicht als Klang lesbar</translation>
    </message>
    <message>
        <source>it holds no sound</source>
        <translation>sie enthält keinen Klang</translation>
    </message>
    <message>
        <source>it is too short to measure (under 0.4 s)</source>
        <translation>sie ist zu kurz zum Messen (unter 0,4 s)</translation>
    </message>
    <message>
        <source>it is silent, or too quiet to measure</source>
        <translation>sie ist still oder zu leise zum Messen</translation>
    </message>
    <message>
        <source> (%1 dB)</source>
        <translation> (%1 dB)</translation>
    </message>
    <message>
        <source> (%1 dB): reached %2 LUFS, not %3: its peaks allow no more</source>
        <translation> (%1 dB): %2 LUFS erreicht, nicht %3: ihre Spitzen lassen nicht mehr zu</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>und %1 weitere</translation>
    </message>
    <message>
        <source>Copied %1 of %2 files</source>
        <translation>%1 von %2 Dateien kopiert</translation>
    </message>
    <message>
        <source>, %1 of them converted to WAV</source>
        <translation>, davon %1 zu WAV umgewandelt</translation>
    </message>
    <message>
        <source> %1 renamed so that the device can read them (shown with →).</source>
        <translation> %1 umbenannt, damit das Gerät sie lesen kann (mit → gezeigt).</translation>
    </message>
    <message>
        <source>Copied as they were:</source>
        <translation>Unverändert kopiert:</translation>
    </message>
    <message>
        <source>Converted to WAV:</source>
        <translation>Zu WAV umgewandelt:</translation>
    </message>
    <message>
        <source>Brought to %1 LUFS:</source>
        <translation>Auf %1 LUFS gebracht:</translation>
    </message>
    <message>
        <source>Not brought to %1 LUFS:</source>
        <translation>Nicht auf %1 LUFS gebracht:</translation>
    </message>
    <message>
        <source>Left at their own level:</source>
        <translation>Auf eigenem Pegel belassen:</translation>
    </message>
    <message>
        <source>Left out, as you chose:</source>
        <translation>Weggelassen, wie gewählt:</translation>
    </message>
    <message>
        <source>Not copied, as the copy was cancelled:</source>
        <translation>Nicht kopiert, da das Kopieren abgebrochen wurde:</translation>
    </message>
    <message>
        <source>
Not copied: %1 (told above).</source>
        <translation>
Nicht kopiert: %1 (siehe oben).</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>DriveCommand</name>
    <message>
        <source>&quot;%1&quot; was not undone.</source>
        <translation>„%1“ wurde nicht rückgängig gemacht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not made again.</source>
        <translation>„%1“ wurde nicht wiederhergestellt.</translation>
    </message>
</context>
<context>
    <name>DriveCopy</name>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 ist nicht lesbar.</translation>
    </message>
    <message>
        <source>%1 and %2 differ only in case, which a FAT drive cannot tell apart: rename one.</source>
        <translation>%1 und %2 unterscheiden sich nur in der Groß- und Kleinschreibung, die ein FAT-Laufwerk nicht unterscheidet: benennen Sie eine um.</translation>
    </message>
    <message>
        <source>its links differ</source>
        <translation>ihre Verknüpfungen unterscheiden sich</translation>
    </message>
    <message>
        <source>its file differs</source>
        <translation>ihre Datei unterscheidet sich</translation>
    </message>
    <message>
        <source>T%1 differs</source>
        <translation>T%1 unterscheidet sich</translation>
    </message>
    <message>
        <source>T%1 is on one side only</source>
        <translation>T%1 ist nur auf einer Seite</translation>
    </message>
    <message>
        <source>%1 has no SONGS or PLAYLIST folder to copy.</source>
        <translation>%1 hat keinen Ordner SONGS oder PLAYLIST zum Kopieren.</translation>
    </message>
    <message>
        <source>%1 MB are needed, %2 MB are free.</source>
        <translation>%1 MB werden gebraucht, %2 MB sind frei.</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> MB</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 Datei</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>%1 Dateien</translation>
    </message>
    <message>
        <source>The same: %1.</source>
        <translation>Gleich: %1.</translation>
    </message>
    <message>
        <source>%1 to copy (%2), %3 already the same.</source>
        <translation>%1 zu kopieren (%2), %3 schon gleich.</translation>
    </message>
    <message>
        <source>
Only on the target, to be moved to its trash:
  </source>
        <translation>
Nur auf dem Ziel, kommt in dessen Papierkorb:
  </translation>
    </message>
    <message>
        <source>Nothing was copied: %1</source>
        <translation>Nichts wurde kopiert: %1</translation>
    </message>
    <message>
        <source>Copied %1, %2 already the same</source>
        <translation>%1 kopiert, %2 schon gleich</translation>
    </message>
    <message>
        <source>, %1 moved to the target&apos;s trash</source>
        <translation>, %1 in den Papierkorb des Ziels verschoben</translation>
    </message>
    <message>
        <source>
Cancelled: %1 not copied; copy again to finish.</source>
        <translation>
Abgebrochen: %1 nicht kopiert; kopieren Sie erneut, um fertig zu werden.</translation>
    </message>
    <message>
        <source>
Failed: %1: %2</source>
        <translation>
Fehlgeschlagen: %1: %2</translation>
    </message>
    <message>
        <source>
Left for the next copy, after the failure: %1.</source>
        <translation>
Nach dem Fehler für das nächste Kopieren gelassen: %1.</translation>
    </message>
    <message>
        <source>%1 the same, %2 differs, %3 only in A, %4 only in B.</source>
        <translation>%1 gleich, %2 verschieden, %3 nur in A, %4 nur in B.</translation>
    </message>
    <message>
        <source>%1 the same, %2 differ, %3 only in A, %4 only in B.</source>
        <translation>%1 gleich, %2 verschieden, %3 nur in A, %4 nur in B.</translation>
    </message>
</context>
<context>
    <name>DriveDocument</name>
    <message>
        <source>The playlist was not created.</source>
        <translation>Die Playlist wurde nicht angelegt.</translation>
    </message>
    <message>
        <source>The drive was not prepared.</source>
        <translation>Das Laufwerk wurde nicht vorbereitet.</translation>
    </message>
    <message>
        <source>A song with this name already exists. Action canceled</source>
        <translation>Einen Song mit diesem Namen gibt es schon. Vorgang abgebrochen</translation>
    </message>
    <message>
        <source>The song was not created.</source>
        <translation>Der Song wurde nicht angelegt.</translation>
    </message>
    <message>
        <source>The folder was not created.</source>
        <translation>Der Ordner wurde nicht angelegt.</translation>
    </message>
    <message>
        <source>The playlist was not renamed.</source>
        <translation>Die Playlist wurde nicht umbenannt.</translation>
    </message>
    <message>
        <source>Rename Playlist %1</source>
        <translation>Playlist %1 umbenennen</translation>
    </message>
    <message>
        <source>The rename was cut short.</source>
        <translation>Das Umbenennen wurde unterbrochen.</translation>
    </message>
    <message>
        <source>The name was not changed.</source>
        <translation>Der Name wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The playlist was not duplicated.</source>
        <translation>Die Playlist wurde nicht dupliziert.</translation>
    </message>
    <message>
        <source>The songs were not renumbered.</source>
        <translation>Die Songs wurden nicht neu nummeriert.</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Close Gaps</source>
        <translation>Lücken schließen</translation>
    </message>
    <message>
        <source>The songs were not copied.</source>
        <translation>Die Songs wurden nicht kopiert.</translation>
    </message>
    <message>
        <source>The songs were not moved.</source>
        <translation>Die Songs wurden nicht verschoben.</translation>
    </message>
    <message>
        <source>The songs were not made.</source>
        <translation>Die Songs wurden nicht angelegt.</translation>
    </message>
</context>
<context>
    <name>DriveFile</name>
    <message>
        <source>No file can be made in that folder</source>
        <translation>In diesem Ordner lässt sich keine Datei anlegen</translation>
    </message>
    <message>
        <source>no free temporary name</source>
        <translation>kein freier temporärer Name</translation>
    </message>
    <message>
        <source>%1 of %2 bytes reached the drive</source>
        <translation>%1 von %2 Bytes erreichten das Laufwerk</translation>
    </message>
    <message>
        <source>the file changed size on closing</source>
        <translation>die Datei änderte beim Schließen ihre Größe</translation>
    </message>
    <message>
        <source>What was read back differs from what was written. The drive or its driver may be at fault (a failing stick, or one that holds less than it claims); copy a file with another program and compare to tell which. Nothing was saved</source>
        <translation>Was zurückgelesen wurde, unterscheidet sich vom Geschriebenen. Vielleicht liegt es am Laufwerk oder seinem Treiber (ein defekter Stick oder einer, der weniger fasst als angegeben); kopieren Sie eine Datei mit einem anderen Programm und vergleichen Sie, um es herauszufinden. Nichts wurde gespeichert</translation>
    </message>
</context>
<context>
    <name>DriveRecovery</name>
    <message>
        <source>A rename cut short last time could not be finished yet: %1 It is tried again when the drive is chosen again.</source>
        <translation>Ein beim letzten Mal unterbrochenes Umbenennen ließ sich noch nicht abschließen: %1 Es wird erneut versucht, wenn das Laufwerk wieder gewählt wird.</translation>
    </message>
    <message>
        <source>Renumbering the playlist &quot;%1&quot; was cut short last time, and its songs were changed since, so it was not finished. The songs keep the numbers they have now.</source>
        <translation>Das Neunummerieren der Playlist „%1“ wurde beim letzten Mal unterbrochen, und ihre Songs wurden seitdem geändert; daher wurde es nicht abgeschlossen. Die Songs behalten ihre jetzigen Nummern.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; on the drive is a name the editor keeps for its own files, and what was there was not one of them: it was set aside as &quot;%2&quot;.</source>
        <translation>„%1“ auf dem Laufwerk ist ein Name, den der Editor für eigene Dateien nutzt, und was dort lag, gehörte nicht dazu: es wurde als „%2“ beiseitegelegt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; on the drive is a name the editor keeps for its own files, and what is there is not one of them. It could not be set aside: %2</source>
        <translation>„%1“ auf dem Laufwerk ist ein Name, den der Editor für eigene Dateien nutzt, und was dort liegt, gehört nicht dazu. Es ließ sich nicht beiseitelegen: %2</translation>
    </message>
</context>
<context>
    <name>DriveReport</name>
    <message>
        <source>Left by a write that did not finish (%1).</source>
        <translation>Übrig von einem nicht beendeten Schreiben (%1).</translation>
    </message>
    <message>
        <source>Not a song file: only song files (.qel) belong in a playlist.</source>
        <translation>Keine Song-Datei: in eine Playlist gehören nur Song-Dateien (.qel).</translation>
    </message>
    <message>
        <source>The song file is empty: it links no track.</source>
        <translation>Die Song-Datei ist leer: sie verweist auf keine Spur.</translation>
    </message>
    <message>
        <source>T1 is %1 Hz, T2 is %2 Hz: the click drifts.</source>
        <translation>T1 hat %1 Hz, T2 hat %2 Hz: der Klick driftet.</translation>
    </message>
    <message>
        <source>T1 lasts %1, T2 lasts %2: %3</source>
        <translation>T1 dauert %1, T2 dauert %2: %3</translation>
    </message>
    <message>
        <source>the click stops early.</source>
        <translation>der Klick hört zu früh auf.</translation>
    </message>
    <message>
        <source>the click goes on after the song.</source>
        <translation>der Klick läuft nach dem Song weiter.</translation>
    </message>
    <message>
        <source>the link leads off the drive.</source>
        <translation>die Verknüpfung führt vom Laufwerk weg.</translation>
    </message>
    <message>
        <source>the file&apos;s name &quot;%1&quot; has characters a song file cannot hold.</source>
        <translation>der Dateiname „%1“ hat Zeichen, die eine Song-Datei nicht aufnehmen kann.</translation>
    </message>
    <message>
        <source>It holds another format than WAV.</source>
        <translation>Sie enthält ein anderes Format als WAV.</translation>
    </message>
    <message>
        <source>libsndfile cannot open it: %1</source>
        <translation>libsndfile kann sie nicht öffnen: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and &quot;%2&quot; have the same number: the device plays only one of them.</source>
        <translation>„%1“ und „%2“ haben dieselbe Nummer: das Gerät spielt nur einen davon.</translation>
    </message>
    <message>
        <source>No song is numbered %1</source>
        <translation>Kein Song hat die Nummer %1</translation>
    </message>
    <message>
        <source>No song is numbered %1 to %2</source>
        <translation>Kein Song hat die Nummern %1 bis %2</translation>
    </message>
    <message>
        <source>: Close Gaps numbers the songs on without a gap.</source>
        <translation>: Lücken schließen nummeriert die Songs ohne Lücke durch.</translation>
    </message>
    <message>
        <source>T1&apos;s true peak is %1 dBTP: it clips (no more than %2 dBTP plays clean).</source>
        <translation>Die echte Spitze von T1 liegt bei %1 dBTP: sie übersteuert (sauber spielen höchstens %2 dBTP).</translation>
    </message>
    <message>
        <source>No song links it (%1).</source>
        <translation>Kein Song verweist darauf (%1).</translation>
    </message>
    <message>
        <source>Songs with a broken link</source>
        <translation>Songs mit kaputter Verknüpfung</translation>
    </message>
    <message>
        <source>Songs whose tracks do not match</source>
        <translation>Songs, deren Spuren nicht zusammenpassen</translation>
    </message>
    <message>
        <source>WAV files that cannot be played</source>
        <translation>WAV-Dateien, die sich nicht abspielen lassen</translation>
    </message>
    <message>
        <source>Files in playlists that are not songs</source>
        <translation>Dateien in Playlists, die keine Songs sind</translation>
    </message>
    <message>
        <source>Empty song files</source>
        <translation>Leere Song-Dateien</translation>
    </message>
    <message>
        <source>Playlists whose numbers skip or repeat</source>
        <translation>Playlists mit übersprungenen oder doppelten Nummern</translation>
    </message>
    <message>
        <source>Songs much louder or quieter than their playlist</source>
        <translation>Songs, viel lauter oder leiser als ihre Playlist</translation>
    </message>
    <message>
        <source>Songs that clip</source>
        <translation>Songs, die übersteuern</translation>
    </message>
    <message>
        <source>Leftovers of interrupted writes</source>
        <translation>Reste unterbrochener Schreibvorgänge</translation>
    </message>
    <message>
        <source>WAV files no song links</source>
        <translation>WAV-Dateien, auf die kein Song verweist</translation>
    </message>
    <message>
        <source>Writes refused in this run: what was read back differed</source>
        <translation>In diesem Lauf abgelehnte Schreibvorgänge: das Zurückgelesene unterschied sich</translation>
    </message>
    <message>
        <source>Drive report for %1</source>
        <translation>Laufwerksbericht für %1</translation>
    </message>
    <message>
        <source>Free space: %1 of %2</source>
        <translation>Freier Platz: %1 von %2</translation>
    </message>
    <message>
        <source>The check was stopped before its end.</source>
        <translation>Die Prüfung wurde vor ihrem Ende gestoppt.</translation>
    </message>
    <message>
        <source>Files or folders that could not be read: %1</source>
        <translation>Nicht lesbare Dateien oder Ordner: %1</translation>
    </message>
    <message>
        <source>Nothing to report.</source>
        <translation>Nichts zu berichten.</translation>
    </message>
    <message>
        <source>Not saved: the drive or its driver may be at fault; copy a file with another program and compare to tell which.</source>
        <translation>Nicht gespeichert: vielleicht liegt es am Laufwerk oder seinem Treiber; kopieren Sie eine Datei mit einem anderen Programm und vergleichen Sie, um es herauszufinden.</translation>
    </message>
    <message>
        <source>T1 is %1 LUFS, %2 LU louder than the playlist&apos;s median (%3 LUFS).</source>
        <translation>T1 hat %1 LUFS, %2 LU lauter als der Median der Playlist (%3 LUFS).</translation>
    </message>
    <message>
        <source>T1 is %1 LUFS, %2 LU quieter than the playlist&apos;s median (%3 LUFS).</source>
        <translation>T1 hat %1 LUFS, %2 LU leiser als der Median der Playlist (%3 LUFS).</translation>
    </message>
</context>
<context>
    <name>DriveReportDialog</name>
    <message>
        <source>Drive Report</source>
        <translation>Laufwerksbericht</translation>
    </message>
    <message>
        <source>Song or file</source>
        <translation>Song oder Datei</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>&amp;Remove...</source>
        <translation>&amp;Entfernen...</translation>
    </message>
    <message>
        <source>&amp;Match T1&apos;s Rate</source>
        <translation>An Rate von T1 &amp;anpassen</translation>
    </message>
    <message>
        <source>Write the song&apos;s click again at T1&apos;s rate and link it.</source>
        <translation>Den Klick des Songs neu mit der Rate von T1 schreiben und verknüpfen.</translation>
    </message>
    <message>
        <source>&amp;Fix Clipping</source>
        <translation>Über&amp;steuerung beheben</translation>
    </message>
    <message>
        <source>Lower the song&apos;s T1 until its peaks stay under -1 dBTP.</source>
        <translation>T1 des Songs absenken, bis seine Spitzen unter -1 dBTP bleiben.</translation>
    </message>
    <message>
        <source>Bring to &amp;Playlist Level</source>
        <translation>Auf &amp;Pegel der Playlist bringen</translation>
    </message>
    <message>
        <source>Bring the song&apos;s T1 to its playlist&apos;s median loudness.</source>
        <translation>T1 des Songs auf die mittlere Lautheit seiner Playlist bringen.</translation>
    </message>
    <message>
        <source>&amp;Copy as Text</source>
        <translation>Als Text &amp;kopieren</translation>
    </message>
    <message>
        <source>Drive %1</source>
        <translation>Laufwerk %1</translation>
    </message>
    <message>
        <source>Free space: %1 of %2</source>
        <translation>Freier Platz: %1 von %2</translation>
    </message>
    <message>
        <source>The report is incomplete: %1 files or folders could not be read.</source>
        <translation>Der Bericht ist unvollständig: %1 Dateien oder Ordner waren nicht lesbar.</translation>
    </message>
    <message>
        <source>Nothing to report.</source>
        <translation>Nichts zu berichten.</translation>
    </message>
</context>
<context>
    <name>DriveSpare</name>
    <message>
        <source>%1 %2
%3 of %4 MB</source>
        <translation>%1 %2
%3 von %4 MB</translation>
    </message>
    <message>
        <source>, %1 s left</source>
        <translation>, noch %1 s</translation>
    </message>
    <message>
        <source>Copy This Drive &amp;To...</source>
        <translation>Dieses Laufwerk kopieren &amp;nach...</translation>
    </message>
    <message>
        <source>Makes or brings up to date a spare of this drive on another drive or in a folder</source>
        <translation>Legt eine Ersatzkopie dieses Laufwerks auf einem anderen Laufwerk oder in einem Ordner an oder bringt sie auf den neuesten Stand</translation>
    </message>
    <message>
        <source>Com&amp;pare With...</source>
        <translation>&amp;Vergleichen mit...</translation>
    </message>
    <message>
        <source>%1 is this drive, or lies inside it: choose another drive or folder.</source>
        <translation>%1 ist dieses Laufwerk oder liegt darin: wählen Sie ein anderes Laufwerk oder einen anderen Ordner.</translation>
    </message>
    <message>
        <source>Copy This Drive To</source>
        <translation>Dieses Laufwerk kopieren nach</translation>
    </message>
    <message>
        <source>Copy the songs and playlists of %1 to:</source>
        <translation>Die Songs und Playlists von %1 kopieren nach:</translation>
    </message>
    <message>
        <source>Comparing</source>
        <translation>Vergleichen</translation>
    </message>
    <message>
        <source>Nothing was copied.</source>
        <translation>Nichts wurde kopiert.</translation>
    </message>
    <message>
        <source>%1 already holds the same songs and files (%2 files): nothing to copy.</source>
        <translation>%1 enthält schon dieselben Songs und Dateien (%2 Dateien): nichts zu kopieren.</translation>
    </message>
    <message>
        <source>Copy This Drive</source>
        <translation>Dieses Laufwerk kopieren</translation>
    </message>
    <message>
        <source>Copy to %1?
%2</source>
        <translation>Nach %1 kopieren?
%2</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>To %1:
%2</source>
        <translation>Nach %1:
%2</translation>
    </message>
    <message>
        <source>Compare With</source>
        <translation>Vergleichen mit</translation>
    </message>
    <message>
        <source>Compare the songs and playlists of %1 with:</source>
        <translation>Die Songs und Playlists von %1 vergleichen mit:</translation>
    </message>
    <message>
        <source>The drives were not compared.</source>
        <translation>Die Laufwerke wurden nicht verglichen.</translation>
    </message>
    <message>
        <source>this drive</source>
        <translation>dieses Laufwerk</translation>
    </message>
</context>
<context>
    <name>DriveTreePanel</name>
    <message>
        <source>This drive has no %1 folder. Prepare This Drive makes the SONGS and PLAYLIST folders the device reads, and a first playlist.</source>
        <translation>Dieses Laufwerk hat keinen Ordner %1. Dieses Laufwerk vorbereiten legt die Ordner SONGS und PLAYLIST an, die das Gerät liest, und eine erste Playlist.</translation>
    </message>
</context>
<context>
    <name>DuplicatePlaylistCommand</name>
    <message>
        <source>Duplicate Playlist %1</source>
        <translation>Playlist %1 duplizieren</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>ADD</source>
        <translation>HINZU</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ABBRECHEN</translation>
    </message>
</context>
<context>
    <name>FileIcons</name>
    <message>
        <source>Drive</source>
        <translation>Laufwerk</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>LevelWork</name>
    <message>
        <source>%1 (%2 dB, its peaks to %3 dBTP)</source>
        <translation>%1 (%2 dB, Spitzen auf %3 dBTP)</translation>
    </message>
    <message>
        <source>%1 (%2 dB, to %3 LUFS)</source>
        <translation>%1 (%2 dB, auf %3 LUFS)</translation>
    </message>
    <message>
        <source>Measuring</source>
        <translation>Messen</translation>
    </message>
    <message>
        <source>it does not clip</source>
        <translation>sie übersteuert nicht</translation>
    </message>
    <message>
        <source>it cannot be measured</source>
        <translation>sie lässt sich nicht messen</translation>
    </message>
    <message>
        <source>it is at that level already</source>
        <translation>sie hat diesen Pegel schon</translation>
    </message>
    <message>
        <source>Bring to %1 LUFS</source>
        <translation>Auf %1 LUFS bringen</translation>
    </message>
    <message>
        <source>Fix Clipping</source>
        <translation>Übersteuerung beheben</translation>
    </message>
    <message>
        <source>Nothing to change.</source>
        <translation>Nichts zu ändern.</translation>
    </message>
    <message>
        <source>Rewrite these files in place? Every song that links them plays the new level; Undo puts the old files back.
  </source>
        <translation>Diese Dateien an Ort und Stelle neu schreiben? Jeder Song, der auf sie verweist, spielt den neuen Pegel; Rückgängig stellt die alten Dateien wieder her.
  </translation>
    </message>
    <message>
        <source>
Left as they are:
  </source>
        <translation>
Belassen, wie sie sind:
  </translation>
    </message>
    <message>
        <source>The file was not rewritten.</source>
        <translation>Die Datei wurde nicht neu geschrieben.</translation>
    </message>
</context>
<context>
    <name>LinkRename</name>
    <message>
        <source>%1
The drive was left part-way: &quot;%2&quot; has its new name, and songs may still link the old one. The rename is finished when the drive is chosen again.</source>
        <translation>%1
Das Laufwerk blieb auf halbem Weg: „%2“ hat seinen neuen Namen, und Songs verweisen vielleicht noch auf den alten. Das Umbenennen wird abgeschlossen, wenn das Laufwerk wieder gewählt wird.</translation>
    </message>
    <message>
        <source>Renaming &quot;%1&quot; to &quot;%2&quot; was cut short last time; it is finished now, and the songs that link it have the new name.</source>
        <translation>Das Umbenennen von „%1“ in „%2“ wurde beim letzten Mal unterbrochen; jetzt ist es abgeschlossen, und die Songs, die darauf verweisen, haben den neuen Namen.</translation>
    </message>
    <message>
        <source>Renaming &quot;%1&quot; to &quot;%2&quot; was cut short last time, and the drive was changed since, so it could not be finished. Songs that still link &quot;%1&quot; are listed by Check Drive.</source>
        <translation>Das Umbenennen von „%1“ in „%2“ wurde beim letzten Mal unterbrochen, und das Laufwerk wurde seitdem geändert; daher ließ es sich nicht abschließen. Songs, die noch auf „%1“ verweisen, listet Laufwerk prüfen auf.</translation>
    </message>
    <message>
        <source>A rename cut short last time could not be finished: its plan on the drive cannot be read. Songs with a broken link are listed by Check Drive.</source>
        <translation>Ein beim letzten Mal unterbrochenes Umbenennen ließ sich nicht abschließen: sein Plan auf dem Laufwerk ist nicht lesbar. Songs mit kaputter Verknüpfung listet Laufwerk prüfen auf.</translation>
    </message>
</context>
<context>
    <name>LinkRenameCommand</name>
    <message>
        <source>Rename %1</source>
        <translation>%1 umbenennen</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>The companion editor for the KVELT VORBLY QV-4: songs, playlists and WAV files on its drive.</source>
        <translation>Der Begleiteditor für den KVELT VORBLY QV-4: Songs, Playlists und WAV-Dateien auf seinem Laufwerk.</translation>
    </message>
    <message>
        <source>Drive folders to offer first in the drive box (a drive&apos;s root, or a copy of one kept in a folder).</source>
        <translation>Laufwerksordner, die in der Laufwerksauswahl zuerst angeboten werden (die Wurzel eines Laufwerks oder eine Kopie davon in einem Ordner).</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>WAV Player</source>
        <translation>WAV-Player</translation>
    </message>
    <message>
        <source>QEL Player</source>
        <translation>QEL-Player</translation>
    </message>
    <message>
        <source>Delete for good?</source>
        <translation>Endgültig löschen?</translation>
    </message>
    <message>
        <source>There is no room on the drive to keep &quot;%1&quot; for Undo.
Delete it for good? This cannot be undone.</source>
        <translation>Auf dem Laufwerk ist kein Platz, um „%1“ für Rückgängig aufzuheben.
Endgültig löschen? Das lässt sich nicht rückgängig machen.</translation>
    </message>
    <message>
        <source>A song links WAV files on the drive only. Copy &quot;%1&quot; onto the drive first (ADD WAV), then link it.</source>
        <translation>Ein Song verweist nur auf WAV-Dateien auf dem Laufwerk. Kopieren Sie „%1“ erst auf das Laufwerk (WAV HINZU), dann verknüpfen Sie es.</translation>
    </message>
    <message>
        <source>The drive %1 can be unplugged now. To go on with it, choose it again in the drive box.</source>
        <translation>Das Laufwerk %1 kann jetzt abgezogen werden. Um damit weiterzuarbeiten, wählen Sie es erneut in der Laufwerksauswahl.</translation>
    </message>
    <message>
        <source>Another drive is at %1 now, not the one chosen. To work on it, choose it again in the drive box.</source>
        <translation>Unter %1 ist jetzt ein anderes Laufwerk, nicht das gewählte. Um damit zu arbeiten, wählen Sie es erneut in der Laufwerksauswahl.</translation>
    </message>
    <message>
        <source>The drive %1 is not connected. Plug it in again to go on.</source>
        <translation>Das Laufwerk %1 ist nicht verbunden. Stecken Sie es wieder ein, um weiterzumachen.</translation>
    </message>
    <message>
        <source>The drive does not answer.</source>
        <translation>Das Laufwerk antwortet nicht.</translation>
    </message>
    <message>
        <source>Another editor is changing this drive: it is shown, not changed, until that change is done.</source>
        <translation>Ein anderer Editor ändert dieses Laufwerk: es wird gezeigt, aber nicht geändert, bis diese Änderung fertig ist.</translation>
    </message>
    <message>
        <source>Writing to the drive…</source>
        <translation>Schreiben auf das Laufwerk…</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open Drive Folder...</source>
        <translation>Laufwerksordner ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>Setlist in &amp;Large Type</source>
        <translation>Setlist in &amp;großer Schrift</translation>
    </message>
    <message>
        <source>&amp;Print Setlist...</source>
        <translation>Setlist &amp;drucken...</translation>
    </message>
    <message>
        <source>&amp;Export Setlist...</source>
        <translation>Setlist &amp;exportieren...</translation>
    </message>
    <message>
        <source>Loudness of &amp;Copies</source>
        <translation>&amp;Lautheit der Kopien</translation>
    </message>
    <message>
        <source>As Recorded</source>
        <translation>Wie aufgenommen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Playlist</source>
        <translation>&amp;Playlist</translation>
    </message>
    <message>
        <source>&amp;Audio</source>
        <translation>&amp;Audio</translation>
    </message>
    <message>
        <source>&amp;Drive</source>
        <translation>&amp;Laufwerk</translation>
    </message>
    <message>
        <source>&amp;Prepare This Drive...</source>
        <translation>Dieses Laufwerk &amp;vorbereiten...</translation>
    </message>
    <message>
        <source>Makes the SONGS and PLAYLIST folders the device reads, and a first playlist</source>
        <translation>Legt die Ordner SONGS und PLAYLIST an, die das Gerät liest, und eine erste Playlist</translation>
    </message>
    <message>
        <source>&amp;Check Drive...</source>
        <translation>Laufwerk &amp;prüfen...</translation>
    </message>
    <message>
        <source>Safely &amp;Remove</source>
        <translation>Sicher &amp;entfernen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>%1
The companion editor for the KVELT VORBLY QV-4.</source>
        <translation>%1
Der Begleiteditor für den KVELT VORBLY QV-4.</translation>
    </message>
    <message>
        <source>Open Drive Folder</source>
        <translation>Laufwerksordner öffnen</translation>
    </message>
    <message>
        <source>First playlist in PLAYLIST:</source>
        <translation>Erste Playlist in PLAYLIST:</translation>
    </message>
    <message>
        <source>Checking the drive</source>
        <translation>Das Laufwerk wird geprüft</translation>
    </message>
    <message>
        <source>%1 of %2 files looked at</source>
        <translation>%1 von %2 Dateien angesehen</translation>
    </message>
    <message>
        <source>Removing</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>The file was not removed.</source>
        <translation>Die Datei wurde nicht entfernt.</translation>
    </message>
    <message>
        <source>The song file %1 is no longer empty: it was not deleted.</source>
        <translation>Die Song-Datei %1 ist nicht mehr leer: sie wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>Delete song?</source>
        <translation>Song löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the empty song file %1?</source>
        <translation>Möchten Sie die leere Song-Datei %1 wirklich löschen?</translation>
    </message>
    <message>
        <source>The song was not deleted.</source>
        <translation>Der Song wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>Safely Remove</source>
        <translation>Sicher entfernen</translation>
    </message>
    <message>
        <source>The drive was not made safe to unplug.</source>
        <translation>Das Laufwerk wurde nicht sicher zum Abziehen gemacht.</translation>
    </message>
    <message>
        <source>Writing everything out to the drive</source>
        <translation>Alles wird auf das Laufwerk geschrieben</translation>
    </message>
    <message>
        <source>Everything is written to the drive %1.
Eject it the system&apos;s way, then unplug it.</source>
        <translation>Alles ist auf das Laufwerk %1 geschrieben.
Werfen Sie es auf dem Weg des Systems aus, dann ziehen Sie es ab.</translation>
    </message>
    <message>
        <source>Everything is written to the drive %1, but the system did not unmount it:
%2
Close any program that uses it and eject it the system&apos;s way, then unplug it.</source>
        <translation>Alles ist auf das Laufwerk %1 geschrieben, aber das System hat es nicht ausgehängt:
%2
Schließen Sie jedes Programm, das es nutzt, werfen Sie es auf dem Weg des Systems aus und ziehen Sie es dann ab.</translation>
    </message>
    <message>
        <source>Asking the system to unmount the drive</source>
        <translation>Das System wird gebeten, das Laufwerk auszuhängen</translation>
    </message>
    <message>
        <source>−14 LUFS (streaming)</source>
        <translation>−14 LUFS (Streaming)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Sprache</translation>
    </message>
    <message>
        <source>As the System</source>
        <translation>Wie das System</translation>
    </message>
    <message>
        <source>The editor speaks %1 from its next start.</source>
        <translation>Der Editor spricht ab dem nächsten Start %1.</translation>
    </message>
</context>
<context>
    <name>MakeClickDialog</name>
    <message>
        <source>Make Click</source>
        <translation>Klick erstellen</translation>
    </message>
    <message>
        <source> BPM</source>
        <translation> BPM</translation>
    </message>
    <message>
        <source>&amp;Tap</source>
        <translation>&amp;Tippen</translation>
    </message>
    <message>
        <source>Tap along with the song: the tempo follows your last taps.</source>
        <translation>Tippen Sie zum Song mit: das Tempo folgt Ihren letzten Schlägen.</translation>
    </message>
    <message>
        <source>&amp;Detect</source>
        <translation>&amp;Erkennen</translation>
    </message>
    <message>
        <source>Find the song&apos;s tempo and beats in its sound.</source>
        <translation>Tempo und Schläge des Songs in seinem Klang finden.</translation>
    </message>
    <message>
        <source>From the song:</source>
        <translation>Aus dem Song:</translation>
    </message>
    <message>
        <source>Follow the beats found (for a song whose tempo drifts)</source>
        <translation>Den gefundenen Schlägen folgen (für einen Song mit schwankendem Tempo)</translation>
    </message>
    <message>
        <source>From the MIDI file</source>
        <translation>Aus der MIDI-Datei</translation>
    </message>
    <message>
        <source>Looking for the song&apos;s MIDI file...</source>
        <translation>Die MIDI-Datei des Songs wird gesucht...</translation>
    </message>
    <message>
        <source>MIDI &amp;File...</source>
        <translation>MIDI-&amp;Datei...</translation>
    </message>
    <message>
        <source>&amp;Align to the Sound</source>
        <translation>Am Klang &amp;ausrichten</translation>
    </message>
    <message>
        <source>Find where the MIDI file starts in the song: its notes matched to the song&apos;s onsets. The place found can still be changed.</source>
        <translation>Finden, wo die MIDI-Datei im Song beginnt: ihre Noten werden mit den Einsätzen des Songs abgeglichen. Die gefundene Stelle lässt sich noch ändern.</translation>
    </message>
    <message>
        <source>MIDI file:</source>
        <translation>MIDI-Datei:</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> ms</translation>
    </message>
    <message>
        <source>Up and Down move it by 1 ms, Page Up and Page Down by 10 ms.</source>
        <translation>Auf und Ab verschieben um 1 ms, Bild auf und Bild ab um 10 ms.</translation>
    </message>
    <message>
        <source>At the first beat found</source>
        <translation>Am ersten gefundenen Schlag</translation>
    </message>
    <message>
        <source>First beat at:</source>
        <translation>Erster Schlag bei:</translation>
    </message>
    <message>
        <source> bars</source>
        <translation> Takte</translation>
    </message>
    <message>
        <source>Clicks before the first beat, where the song has room for them.</source>
        <translation>Klicks vor dem ersten Schlag, wo der Song Platz dafür hat.</translation>
    </message>
    <message>
        <source>Accent the first beat of each bar</source>
        <translation>Den ersten Schlag jedes Takts betonen</translation>
    </message>
    <message>
        <source> dB</source>
        <translation> dB</translation>
    </message>
    <message>
        <source>&amp;Folder...</source>
        <translation>&amp;Ordner...</translation>
    </message>
    <message>
        <source>Saved as:</source>
        <translation>Gespeichert als:</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Abspielen</translation>
    </message>
    <message>
        <source>Play the song with this click.</source>
        <translation>Den Song mit diesem Klick abspielen.</translation>
    </message>
    <message>
        <source>&amp;Make Click</source>
        <translation>Klick &amp;erstellen</translation>
    </message>
    <message>
        <source>T1, with the clicks to be made: drag the first beat to move it; the wheel or + and − zoom in and out, 0 shows the whole song</source>
        <translation>T1 mit den zu erstellenden Klicks: ziehen Sie den ersten Schlag, um ihn zu verschieben; das Mausrad oder + und − zoomen, 0 zeigt den ganzen Song</translation>
    </message>
    <message>
        <source>None beside T1 under its name.</source>
        <translation>Keine neben T1 unter seinem Namen.</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 ist nicht nutzbar: %2</translation>
    </message>
    <message>
        <source> Its start is put at &quot;First beat at&quot;.</source>
        <translation> Ihr Anfang liegt bei „Erster Schlag bei“.</translation>
    </message>
    <message>
        <source> Listening for where it starts in the song...</source>
        <translation> Es wird gehört, wo sie im Song beginnt...</translation>
    </message>
    <message>
        <source>Its notes match nothing in the song&apos;s sound: its start is left where it was.</source>
        <translation>Ihre Noten passen zu nichts im Klang des Songs: ihr Anfang bleibt, wo er war.</translation>
    </message>
    <message>
        <source>T1 cannot be read: %1.</source>
        <translation>T1 ist nicht lesbar: %1.</translation>
    </message>
    <message>
        <source> Its start was found %1 ms into the song; change it below if need be.</source>
        <translation> Ihr Anfang wurde %1 ms nach Songbeginn gefunden; ändern Sie ihn unten, falls nötig.</translation>
    </message>
    <message>
        <source>The Song&apos;s MIDI File</source>
        <translation>Die MIDI-Datei des Songs</translation>
    </message>
    <message>
        <source>MIDI files (*.mid *.midi *.MID *.MIDI)</source>
        <translation>MIDI-Dateien (*.mid *.midi *.MID *.MIDI)</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>%1 wird gelesen...</translation>
    </message>
    <message>
        <source>Folder for the Click</source>
        <translation>Ordner für den Klick</translation>
    </message>
    <message>
        <source>Choose a folder in %1.</source>
        <translation>Wählen Sie einen Ordner in %1.</translation>
    </message>
    <message>
        <source>Tap again...</source>
        <translation>Weiter tippen...</translation>
    </message>
    <message>
        <source>%1 BPM from %2 taps</source>
        <translation>%1 BPM aus %2 Schlägen</translation>
    </message>
    <message>
        <source>Listening to the song...</source>
        <translation>Der Song wird angehört...</translation>
    </message>
    <message>
        <source>No steady beat: T1 is shorter than four seconds.</source>
        <translation>Kein gleichmäßiger Schlag: T1 ist kürzer als vier Sekunden.</translation>
    </message>
    <message>
        <source>No steady beat was found in this song.</source>
        <translation>In diesem Song wurde kein gleichmäßiger Schlag gefunden.</translation>
    </message>
    <message>
        <source>%1 or %2 BPM (%3% sure of %1), %4 beats</source>
        <translation>%1 oder %2 BPM (%3 % sicher bei %1), %4 Schläge</translation>
    </message>
    <message>
        <source>Use %1 BPM</source>
        <translation>%1 BPM nehmen</translation>
    </message>
    <message>
        <source>%1 BPM, %2% sure, %3 beats</source>
        <translation>%1 BPM, %2 % sicher, %3 Schläge</translation>
    </message>
    <message>
        <source> bar</source>
        <translation> Takt</translation>
    </message>
    <message>
        <source>No room before the first beat</source>
        <translation>Kein Platz vor dem ersten Schlag</translation>
    </message>
    <message>
        <source>1 click before the first beat</source>
        <translation>1 Klick vor dem ersten Schlag</translation>
    </message>
    <message>
        <source>%1 clicks before the first beat</source>
        <translation>%1 Klicks vor dem ersten Schlag</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Stopp</translation>
    </message>
    <message>
        <source>Tempo:</source>
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>Meter:</source>
        <translation>Taktart:</translation>
    </message>
    <message>
        <source>Count-in:</source>
        <translation>Einzähler:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Pegel:</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Klang:</translation>
    </message>
</context>
<context>
    <name>MidiTempoMap</name>
    <message>
        <source>The MIDI file is damaged: its events cannot be read.</source>
        <translation>Die MIDI-Datei ist beschädigt: ihre Ereignisse sind nicht lesbar.</translation>
    </message>
    <message>
        <source>The file is missing.</source>
        <translation>Die Datei fehlt.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Sie ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>The MIDI file is too large (over 16 MB) for a song.</source>
        <translation>Die MIDI-Datei ist zu groß (über 16 MB) für einen Song.</translation>
    </message>
    <message>
        <source>It is not a MIDI file.</source>
        <translation>Sie ist keine MIDI-Datei.</translation>
    </message>
    <message>
        <source>It is a type 2 MIDI file (separate patterns), which has no one tempo map.</source>
        <translation>Sie ist eine MIDI-Datei vom Typ 2 (getrennte Patterns), die keine einheitliche Tempokarte hat.</translation>
    </message>
    <message>
        <source>It is a MIDI file of a type this program does not know.</source>
        <translation>Sie ist eine MIDI-Datei eines Typs, den dieses Programm nicht kennt.</translation>
    </message>
    <message>
        <source>The MIDI file is cut short.</source>
        <translation>Die MIDI-Datei ist abgeschnitten.</translation>
    </message>
    <message>
        <source>The MIDI file holds no tracks.</source>
        <translation>Die MIDI-Datei enthält keine Spuren.</translation>
    </message>
    <message>
        <source>%1 BPM, %2/%3</source>
        <translation>%1 BPM, %2/%3</translation>
    </message>
    <message>
        <source>, %1 tempo change</source>
        <translation>, %1 Tempowechsel</translation>
    </message>
    <message>
        <source>, %1 tempo changes</source>
        <translation>, %1 Tempowechsel</translation>
    </message>
    <message>
        <source>, %1 meter change</source>
        <translation>, %1 Taktwechsel</translation>
    </message>
    <message>
        <source>, %1 meter changes</source>
        <translation>, %1 Taktwechsel</translation>
    </message>
</context>
<context>
    <name>NamePlan</name>
    <message>
        <source>&quot;%1&quot; has no name on the drive: type one, or leave it out.</source>
        <translation>„%1“ hat keinen Namen auf dem Laufwerk: geben Sie einen ein oder lassen Sie die Datei weg.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be named &quot;%2&quot;: %3.</source>
        <translation>„%1“ kann nicht „%2“ heißen: %3.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; becomes a WAV file: its name must end in .wav.</source>
        <translation>„%1“ wird eine WAV-Datei: ihr Name muss auf .wav enden.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and &quot;%2&quot; would both be &quot;%3&quot; on the drive.</source>
        <translation>„%1“ und „%2“ hießen auf dem Laufwerk beide „%3“.</translation>
    </message>
</context>
<context>
    <name>NamePlanDialog</name>
    <message>
        <source>Nothing of its name can be read by the device: type a name</source>
        <translation>Nichts von ihrem Namen kann das Gerät lesen: geben Sie einen Namen ein</translation>
    </message>
    <message>
        <source>Another file of this batch has its name</source>
        <translation>Eine andere Datei dieses Stapels hat ihren Namen</translation>
    </message>
    <message>
        <source>The device cannot read some of its letters</source>
        <translation>Das Gerät kann einige ihrer Buchstaben nicht lesen</translation>
    </message>
    <message>
        <source>These files will be copied under the names below: change any name, or clear a file&apos;s box to leave it out.</source>
        <translation>Diese Dateien werden unter den Namen unten kopiert: ändern Sie jeden Namen nach Wunsch oder leeren Sie das Feld einer Datei, um sie wegzulassen.</translation>
    </message>
    <message>
        <source>The device reads only Latin letters, digits and signs other than &lt;&gt;:&quot;|?* in names. </source>
        <translation>Das Gerät liest in Namen nur lateinische Buchstaben, Ziffern und Zeichen außer &lt;&gt;:&quot;|?*. </translation>
    </message>
    <message>
        <source>Some files of this batch would take the same name on the drive. </source>
        <translation>Einige Dateien dieses Stapels bekämen auf dem Laufwerk denselben Namen. </translation>
    </message>
    <message>
        <source>Names on the drive</source>
        <translation>Namen auf dem Laufwerk</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>Name on the drive</source>
        <translation>Name auf dem Laufwerk</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>Warum</translation>
    </message>
    <message>
        <source>Named by you</source>
        <translation>Von Ihnen benannt</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
</context>
<context>
    <name>NameRules</name>
    <message>
        <source>a name cannot hold / or \</source>
        <translation>ein Name darf kein / oder \ enthalten</translation>
    </message>
    <message>
        <source>%1 is the name of a device on Windows, which no file may take</source>
        <translation>%1 ist unter Windows der Name eines Geräts, den keine Datei tragen darf</translation>
    </message>
    <message>
        <source>the device reads only Latin letters, digits and signs other than &lt;&gt;:&quot;|?*</source>
        <translation>das Gerät liest nur lateinische Buchstaben, Ziffern und Zeichen außer &lt;&gt;:&quot;|?*</translation>
    </message>
    <message>
        <source>a name may not begin or end with a space or end with a dot</source>
        <translation>ein Name darf nicht mit einem Leerzeichen beginnen oder enden und nicht mit einem Punkt enden</translation>
    </message>
    <message>
        <source>it needs a name before its ending</source>
        <translation>vor der Endung braucht es einen Namen</translation>
    </message>
</context>
<context>
    <name>OperationResult</name>
    <message>
        <source>The drive is full.</source>
        <translation>Das Laufwerk ist voll.</translation>
    </message>
    <message>
        <source>The drive is read-only.</source>
        <translation>Das Laufwerk ist schreibgeschützt.</translation>
    </message>
    <message>
        <source>The drive is no longer connected.</source>
        <translation>Das Laufwerk ist nicht mehr verbunden.</translation>
    </message>
    <message>
        <source>Another drive is there now, not the one this was meant for: nothing was written to it.</source>
        <translation>Dort ist jetzt ein anderes Laufwerk, nicht das gemeinte: nichts wurde darauf geschrieben.</translation>
    </message>
    <message>
        <source>The drive does not answer.</source>
        <translation>Das Laufwerk antwortet nicht.</translation>
    </message>
    <message>
        <source>Something of that name is already there.</source>
        <translation>Etwas mit diesem Namen ist schon da.</translation>
    </message>
    <message>
        <source>It is not there any more.</source>
        <translation>Es ist nicht mehr da.</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>Es ist keine Datei.</translation>
    </message>
    <message>
        <source>It leads off the drive.</source>
        <translation>Es führt vom Laufwerk weg.</translation>
    </message>
    <message>
        <source>The name is not allowed.</source>
        <translation>Der Name ist nicht erlaubt.</translation>
    </message>
    <message>
        <source>It was cancelled.</source>
        <translation>Es wurde abgebrochen.</translation>
    </message>
    <message>
        <source>It was changed since by something else, so it was left as it is.</source>
        <translation>Es wurde seitdem von etwas anderem geändert und darum so belassen.</translation>
    </message>
    <message>
        <source>Another editor is changing this drive right now, so nothing was changed. Try again once it is done.</source>
        <translation>Ein anderer Editor ändert gerade dieses Laufwerk, daher wurde nichts geändert. Versuchen Sie es erneut, wenn er fertig ist.</translation>
    </message>
    <message>
        <source>The system did not say why.</source>
        <translation>Das System hat keinen Grund genannt.</translation>
    </message>
</context>
<context>
    <name>OtherDriveDialog</name>
    <message>
        <source>Folder on This Computer...</source>
        <translation>Ordner auf diesem Computer...</translation>
    </message>
    <message>
        <source>
No other drive is connected: choose a folder on this computer.</source>
        <translation>
Kein anderes Laufwerk ist verbunden: wählen Sie einen Ordner auf diesem Computer.</translation>
    </message>
</context>
<context>
    <name>PlaceSongsCommand</name>
    <message>
        <source>Copy Songs</source>
        <translation>Songs kopieren</translation>
    </message>
    <message>
        <source>Move Songs</source>
        <translation>Songs verschieben</translation>
    </message>
</context>
<context>
    <name>PlayBackTrack</name>
    <message>
        <source>Play Next</source>
        <translation>Direkt weiter</translation>
    </message>
    <message>
        <source>add link</source>
        <translation>verknüpfen</translation>
    </message>
    <message>
        <source>T1 Playback Track</source>
        <translation>T1 Wiedergabespur</translation>
    </message>
</context>
<context>
    <name>PlayThrough</name>
    <message>
        <source>it cannot be read</source>
        <translation>er ist nicht lesbar</translation>
    </message>
    <message>
        <source>it has no T1</source>
        <translation>er hat kein T1</translation>
    </message>
    <message>
        <source> was passed over: </source>
        <translation> wurde übersprungen: </translation>
    </message>
    <message>
        <source>Now: %1, %2 of %3</source>
        <translation>Jetzt: %1, %2 von %3</translation>
    </message>
    <message>
        <source> — last song</source>
        <translation> — letzter Song</translation>
    </message>
    <message>
        <source> — next: </source>
        <translation> — als Nächstes: </translation>
    </message>
    <message>
        <source>Passed over, as it cannot play: </source>
        <translation>Übersprungen, da nicht abspielbar: </translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>Waiting for the drive…</source>
        <translation>Warten auf das Laufwerk…</translation>
    </message>
    <message>
        <source>T1 Playback Track</source>
        <translation>T1 Wiedergabespur</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Abspielen</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Wrong qel-file</source>
        <translation>Falsche QEL-Datei</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>s</translation>
    </message>
</context>
<context>
    <name>PlaylistModel</name>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Länge</translation>
    </message>
    <message>
        <source>Play Next</source>
        <translation>Direkt weiter</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Lautheit</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>True peak %1 dBTP%2</source>
        <translation>Echte Spitze %1 dBTP%2</translation>
    </message>
    <message>
        <source>: it clips</source>
        <translation>: übersteuert</translation>
    </message>
</context>
<context>
    <name>PlaylistOrder</name>
    <message>
        <source>The playlist has changed on the drive.</source>
        <translation>Die Playlist hat sich auf dem Laufwerk geändert.</translation>
    </message>
</context>
<context>
    <name>PlaylistPanel</name>
    <message>
        <source>ADD PLAYLIST</source>
        <translation>NEUE PLAYLIST</translation>
    </message>
    <message>
        <source>ADD SONG</source>
        <translation>NEUER SONG</translation>
    </message>
    <message>
        <source>CHECK ALL</source>
        <translation>ALLE PRÜFEN</translation>
    </message>
    <message>
        <source>No playlists yet: Add Playlist makes one; then drop WAV files on it, or use Add Songs from WAV Files.</source>
        <translation>Noch keine Playlists: Playlist hinzufügen legt eine an; dann ziehen Sie WAV-Dateien darauf oder nutzen Songs aus WAV-Dateien.</translation>
    </message>
    <message>
        <source>Add file</source>
        <translation>Datei hinzufügen</translation>
    </message>
    <message>
        <source>New song in %1:</source>
        <translation>Neuer Song in %1:</translation>
    </message>
    <message>
        <source>New playlist in PLAYLIST:</source>
        <translation>Neue Playlist in PLAYLIST:</translation>
    </message>
    <message>
        <source>Delete playlist?</source>
        <translation>Playlist löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the playlist?</source>
        <translation>Möchten Sie die Playlist wirklich löschen?</translation>
    </message>
    <message>
        <source>The playlist was not deleted.</source>
        <translation>Die Playlist wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>Delete song?</source>
        <translation>Song löschen?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the song?</source>
        <translation>Möchten Sie den Song wirklich löschen?</translation>
    </message>
    <message>
        <source>The song was not deleted.</source>
        <translation>Der Song wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>Checking the songs</source>
        <translation>Die Songs werden geprüft</translation>
    </message>
    <message>
        <source>%1 of %2 files checked</source>
        <translation>%1 von %2 Dateien geprüft</translation>
    </message>
    <message>
        <source>Play from Here</source>
        <translation>Ab hier spielen</translation>
    </message>
    <message>
        <source>Add Playlist...</source>
        <translation>Playlist hinzufügen...</translation>
    </message>
    <message>
        <source>Add Song...</source>
        <translation>Song hinzufügen...</translation>
    </message>
    <message>
        <source>Add Songs from WAV Files...</source>
        <translation>Songs aus WAV-Dateien...</translation>
    </message>
    <message>
        <source>Rename Playlist...</source>
        <translation>Playlist umbenennen...</translation>
    </message>
    <message>
        <source>Duplicate Playlist</source>
        <translation>Playlist duplizieren</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Nach oben</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Nach unten</translation>
    </message>
    <message>
        <source>Close Gaps</source>
        <translation>Lücken schließen</translation>
    </message>
    <message>
        <source>Clear T2 Link</source>
        <translation>T2-Verknüpfung lösen</translation>
    </message>
    <message>
        <source>Clear Both Links</source>
        <translation>Beide Verknüpfungen lösen</translation>
    </message>
    <message>
        <source>Make Click...</source>
        <translation>Klick erstellen...</translation>
    </message>
    <message>
        <source>Match T1&apos;s Rate</source>
        <translation>An Rate von T1 anpassen</translation>
    </message>
    <message>
        <source>Bring to Loudness</source>
        <translation>Auf Lautheit bringen</translation>
    </message>
    <message>
        <source>Fix Clipping</source>
        <translation>Übersteuerung beheben</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Im Dateimanager zeigen</translation>
    </message>
    <message>
        <source>Add Songs from WAV Files</source>
        <translation>Songs aus WAV-Dateien</translation>
    </message>
    <message>
        <source>WAV files (*.wav *.WAV)</source>
        <translation>WAV-Dateien (*.wav *.WAV)</translation>
    </message>
    <message>
        <source>A song links WAV files on the drive only. Copy these onto the drive first (ADD WAV), then make their songs:
  %1</source>
        <translation>Ein Song verweist nur auf WAV-Dateien auf dem Laufwerk. Kopieren Sie diese erst auf das Laufwerk (WAV HINZU), dann legen Sie ihre Songs an:
  %1</translation>
    </message>
    <message>
        <source>Choose a playlist first: its setlist is printed or exported.</source>
        <translation>Wählen Sie erst eine Playlist: ihre Setlist wird gedruckt oder exportiert.</translation>
    </message>
    <message>
        <source>The setlist was not read.</source>
        <translation>Die Setlist wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>A setlist is not saved in SONGS or PLAYLIST: there it would be taken for a song, or take the place of a file a song plays. Choose a folder outside them.</source>
        <translation>Eine Setlist wird nicht in SONGS oder PLAYLIST gespeichert: dort hielte man sie für einen Song, oder sie nähme den Platz einer Datei ein, die ein Song spielt. Wählen Sie einen Ordner außerhalb davon.</translation>
    </message>
    <message>
        <source>Save on the drive?</source>
        <translation>Auf dem Laufwerk speichern?</translation>
    </message>
    <message>
        <source>Save the setlist on the drive %1, beside its SONGS and PLAYLIST folders?</source>
        <translation>Die Setlist auf dem Laufwerk %1 speichern, neben seinen Ordnern SONGS und PLAYLIST?</translation>
    </message>
    <message>
        <source>The setlist was not saved: %1 cannot be written.</source>
        <translation>Die Setlist wurde nicht gespeichert: %1 lässt sich nicht schreiben.</translation>
    </message>
    <message>
        <source>Setlist</source>
        <translation>Setlist</translation>
    </message>
    <message>
        <source>Export Setlist</source>
        <translation>Setlist exportieren</translation>
    </message>
    <message>
        <source>PDF (*.pdf);;Plain text (*.txt);;CSV (*.csv)</source>
        <translation>PDF (*.pdf);;Reiner Text (*.txt);;CSV (*.csv)</translation>
    </message>
    <message>
        <source>Print Setlist</source>
        <translation>Setlist drucken</translation>
    </message>
    <message>
        <source>Rename Playlist</source>
        <translation>Playlist umbenennen</translation>
    </message>
    <message>
        <source>Wrong folder name. Action canceled</source>
        <translation>Falscher Ordnername. Vorgang abgebrochen</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>LÖSCHEN</translation>
    </message>
    <message>
        <source>RENAME</source>
        <translation>UMBENENNEN</translation>
    </message>
</context>
<context>
    <name>Rehearsal</name>
    <message>
        <source>Play from Here</source>
        <translation>Ab hier spielen</translation>
    </message>
    <message>
        <source>Plays the playlist from the song chosen on (Enter)</source>
        <translation>Spielt die Playlist ab dem gewählten Song (Eingabe)</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Zurück</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Nothing here can play. </source>
        <translation>Hier kann nichts spielen. </translation>
    </message>
    <message>
        <source>End of the playlist. </source>
        <translation>Ende der Playlist. </translation>
    </message>
    <message>
        <source>its WAV file is gone</source>
        <translation>seine WAV-Datei ist weg</translation>
    </message>
    <message>
        <source>its WAV file cannot be played</source>
        <translation>seine WAV-Datei lässt sich nicht abspielen</translation>
    </message>
    <message>
        <source>Next: %1. Space or Play goes on.</source>
        <translation>Als Nächstes: %1. Leertaste oder Abspielen macht weiter.</translation>
    </message>
</context>
<context>
    <name>Setlist</name>
    <message>
        <source>no songs yet</source>
        <translation>noch keine Songs</translation>
    </message>
    <message>
        <source>(no T1)</source>
        <translation>(kein T1)</translation>
    </message>
    <message>
        <source>No.  %1  Length  Play Next
</source>
        <translation>Nr.  %1  Länge   Direkt weiter
</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>1 song, %1</source>
        <translation>1 Song, %1</translation>
    </message>
    <message>
        <source>%1 songs, %2</source>
        <translation>%1 Songs, %2</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
</context>
<context>
    <name>SetlistPrint</name>
    <message>
        <source>&amp;rarr; next</source>
        <translation>&amp;rarr; weiter</translation>
    </message>
</context>
<context>
    <name>SongEditor</name>
    <message>
        <source>Only song files (.qel) are saved; this file was left as it is.</source>
        <translation>Nur Song-Dateien (.qel) werden gespeichert; diese Datei blieb, wie sie ist.</translation>
    </message>
    <message>
        <source>The link was not saved: a song file cannot hold %1 in a path. Rename the file or its folder and link it again.</source>
        <translation>Die Verknüpfung wurde nicht gespeichert: eine Song-Datei kann %1 in einem Pfad nicht aufnehmen. Benennen Sie die Datei oder ihren Ordner um und verknüpfen Sie erneut.</translation>
    </message>
    <message>
        <source>The song file was changed on the drive after it was shown, so nothing was saved. It is shown as it is now; make your change again.</source>
        <translation>Die Song-Datei wurde auf dem Laufwerk geändert, nachdem sie gezeigt wurde; daher wurde nichts gespeichert. Sie wird jetzt so gezeigt, wie sie ist; nehmen Sie Ihre Änderung erneut vor.</translation>
    </message>
    <message>
        <source>The song was not saved.</source>
        <translation>Der Song wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>%1 ändern</translation>
    </message>
</context>
<context>
    <name>SongFile</name>
    <message>
        <source>The song file is read-only</source>
        <translation>Die Song-Datei ist schreibgeschützt</translation>
    </message>
</context>
<context>
    <name>SongSummary</name>
    <message>
        <source>the link names a folder.</source>
        <translation>die Verknüpfung nennt einen Ordner.</translation>
    </message>
    <message>
        <source>the file cannot be read.</source>
        <translation>die Datei ist nicht lesbar.</translation>
    </message>
    <message>
        <source>the file is missing.</source>
        <translation>die Datei fehlt.</translation>
    </message>
    <message>
        <source>the file is not a WAV file.</source>
        <translation>die Datei ist keine WAV-Datei.</translation>
    </message>
    <message>
        <source>the file cannot be decoded.</source>
        <translation>die Datei lässt sich nicht dekodieren.</translation>
    </message>
</context>
<context>
    <name>SoundAnalysis</name>
    <message>
        <source>too short to measure</source>
        <translation>zu kurz zum Messen</translation>
    </message>
    <message>
        <source> LUFS</source>
        <translation> LUFS</translation>
    </message>
    <message>
        <source>silent</source>
        <translation>still</translation>
    </message>
</context>
<context>
    <name>TempoDetector</name>
    <message>
        <source>the file is missing</source>
        <translation>die Datei fehlt</translation>
    </message>
    <message>
        <source>it is not a sound file</source>
        <translation>sie ist keine Klangdatei</translation>
    </message>
    <message>
        <source>it is shorter than four seconds</source>
        <translation>sie ist kürzer als vier Sekunden</translation>
    </message>
    <message>
        <source>no steady beat found</source>
        <translation>kein gleichmäßiger Schlag gefunden</translation>
    </message>
</context>
<context>
    <name>TrashCommand</name>
    <message>
        <source>Delete %1</source>
        <translation>%1 löschen</translation>
    </message>
</context>
<context>
    <name>VorblyCli</name>
    <message>
        <source>The drive&apos;s folder (its root).</source>
        <translation>Der Ordner des Laufwerks (seine Wurzel).</translation>
    </message>
    <message>
        <source>Writes the report as JSON.</source>
        <translation>Schreibt den Bericht als JSON.</translation>
    </message>
    <message>
        <source>Checks a drive: broken links, tracks that do not match, files that cannot play, numbering, loudness, leftovers.
Exit: 0 nothing found, 1 problems found, 2 the drive could not be read.</source>
        <translation>Prüft ein Laufwerk: kaputte Verknüpfungen, unpassende Spuren, nicht abspielbare Dateien, Nummerierung, Lautheit, Reste.
Exit: 0 nichts gefunden, 1 Probleme gefunden, 2 das Laufwerk war nicht lesbar.</translation>
    </message>
    <message>
        <source>report takes one drive folder; see vorbly-cli report --help
</source>
        <translation>report nimmt einen Laufwerksordner; siehe vorbly-cli report --help
</translation>
    </message>
    <message>
        <source>Cannot read the drive %1: it is no folder.
</source>
        <translation>Das Laufwerk %1 ist nicht lesbar: es ist kein Ordner.
</translation>
    </message>
    <message>
        <source>The playlist&apos;s name, as in PLAYLIST/.</source>
        <translation>Der Name der Playlist, wie in PLAYLIST/.</translation>
    </message>
    <message>
        <source>Comma-separated values: number, title, length, Play Next.</source>
        <translation>Kommagetrennte Werte: Nummer, Titel, Länge, Direkt weiter.</translation>
    </message>
    <message>
        <source>Writes the setlist as JSON.</source>
        <translation>Schreibt die Setlist als JSON.</translation>
    </message>
    <message>
        <source>Prints a playlist as a setlist, with its total running time.</source>
        <translation>Gibt eine Playlist als Setlist aus, mit ihrer Gesamtspielzeit.</translation>
    </message>
    <message>
        <source>setlist takes a drive folder and a playlist; see vorbly-cli setlist --help
</source>
        <translation>setlist nimmt einen Laufwerksordner und eine Playlist; siehe vorbly-cli setlist --help
</translation>
    </message>
    <message>
        <source>No playlist %1 on %2.
</source>
        <translation>Keine Playlist %1 auf %2.
</translation>
    </message>
    <message>
        <source>Cannot read %1: its name is not UTF-8 text, and cannot be opened from it; rename it.
</source>
        <translation>%1 ist nicht lesbar: sein Name ist kein UTF-8-Text und lässt sich so nicht öffnen; benennen Sie die Datei um.
</translation>
    </message>
    <message>
        <source>Cannot read %1: %2.
</source>
        <translation>%1 ist nicht lesbar: %2.
</translation>
    </message>
    <message>
        <source>No steady beat found in %1: %2.
</source>
        <translation>Kein gleichmäßiger Schlag in %1: %2.
</translation>
    </message>
    <message>
        <source>No steady beat found in %1.
</source>
        <translation>Kein gleichmäßiger Schlag in %1.
</translation>
    </message>
    <message>
        <source>Clicks per minute, in the counted unit (to 0.01).</source>
        <translation>Klicks pro Minute in der gezählten Einheit (auf 0,01).</translation>
    </message>
    <message>
        <source>Beats per bar over the counted unit: 4/4, 3/4, 6/8 (counted in eighths).</source>
        <translation>Schläge pro Takt über der gezählten Einheit: 4/4, 3/4, 6/8 (in Achteln gezählt).</translation>
    </message>
    <message>
        <source>Where the first beat falls, in milliseconds.</source>
        <translation>Wo der erste Schlag liegt, in Millisekunden.</translation>
    </message>
    <message>
        <source>Bars of clicks before the first beat, where there is room.</source>
        <translation>Takte mit Klicks vor dem ersten Schlag, wo Platz ist.</translation>
    </message>
    <message>
        <source>Every click alike (no accent on the bar&apos;s first beat).</source>
        <translation>Jeder Klick gleich (keine Betonung auf dem ersten Schlag des Takts).</translation>
    </message>
    <message>
        <source>wood, beep or tick.</source>
        <translation>wood, beep oder tick.</translation>
    </message>
    <message>
        <source>The accented click&apos;s peak, dBFS.</source>
        <translation>Die Spitze des betonten Klicks, dBFS.</translation>
    </message>
    <message>
        <source>The song&apos;s T1: the click takes its rate and its length to the frame.</source>
        <translation>T1 des Songs: der Klick übernimmt dessen Rate und Länge aufs Frame genau.</translation>
    </message>
    <message>
        <source>The song&apos;s T1: its tempo and beats found in its sound and followed (a tempo that drifts too); its rate and length taken.</source>
        <translation>T1 des Songs: Tempo und Schläge werden in seinem Klang gefunden und verfolgt (auch ein schwankendes Tempo); Rate und Länge werden übernommen.</translation>
    </message>
    <message>
        <source>The song&apos;s MIDI file: a click on each of its beats, its tempo and meter changes followed, its bars accented; --offset-ms is where its start falls in the sound (--offset-ms=-250: a quarter second before it).</source>
        <translation>Die MIDI-Datei des Songs: ein Klick auf jedem ihrer Schläge, Tempo- und Taktwechsel werden verfolgt, Takte betont; --offset-ms gibt an, wo ihr Anfang im Klang liegt (--offset-ms=-250: eine Viertelsekunde davor).</translation>
    </message>
    <message>
        <source>With --midi and --like: where the MIDI file starts is found in T1&apos;s sound (its notes matched to the sound&apos;s onsets).</source>
        <translation>Mit --midi und --like: wo die MIDI-Datei beginnt, wird im Klang von T1 gefunden (ihre Noten mit den Einsätzen des Klangs abgeglichen).</translation>
    </message>
    <message>
        <source>The rate, without --like.</source>
        <translation>Die Rate, ohne --like.</translation>
    </message>
    <message>
        <source>The length, without --like.</source>
        <translation>Die Länge, ohne --like.</translation>
    </message>
    <message>
        <source>The click track to write (mono, 16-bit WAV).</source>
        <translation>Die zu schreibende Klickspur (mono, 16-Bit-WAV).</translation>
    </message>
    <message>
        <source>Makes a click track: mono, 16-bit, at the song&apos;s rate and length.</source>
        <translation>Erstellt eine Klickspur: mono, 16 Bit, mit Rate und Länge des Songs.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2
</source>
        <translation>%1 ist nicht lesbar: %2
</translation>
    </message>
    <message>
        <source>--bpm needs a tempo, such as 120 or 97.25
</source>
        <translation>--bpm braucht ein Tempo, etwa 120 oder 97.25
</translation>
    </message>
    <message>
        <source>--meter takes beats over a unit, such as 4/4 or 6/8
</source>
        <translation>--meter nimmt Schläge über einer Einheit, etwa 4/4 oder 6/8
</translation>
    </message>
    <message>
        <source>--offset-ms takes a number of milliseconds (below 0: the MIDI file starts before the sound), --count-in one of 0 or more
</source>
        <translation>--offset-ms nimmt eine Zahl von Millisekunden (unter 0: die MIDI-Datei beginnt vor dem Klang), --count-in eine von 0 oder mehr
</translation>
    </message>
    <message>
        <source>--offset-ms and --count-in take numbers of 0 or more
</source>
        <translation>--offset-ms und --count-in nehmen Zahlen von 0 oder mehr
</translation>
    </message>
    <message>
        <source>--level-db takes a level in dBFS, such as -3
</source>
        <translation>--level-db nimmt einen Pegel in dBFS, etwa -3
</translation>
    </message>
    <message>
        <source>-o names the click track to write
</source>
        <translation>-o nennt die zu schreibende Klickspur
</translation>
    </message>
    <message>
        <source>Cannot read %1 as a sound file.
</source>
        <translation>%1 ist nicht als Klangdatei lesbar.
</translation>
    </message>
    <message>
        <source>Give --like T1.wav, or --rate and --seconds
</source>
        <translation>Geben Sie --like T1.wav an, oder --rate und --seconds
</translation>
    </message>
    <message>
        <source>--seconds: a WAV file holds at most %1 seconds at %2 Hz
</source>
        <translation>--seconds: eine WAV-Datei fasst höchstens %1 Sekunden bei %2 Hz
</translation>
    </message>
    <message>
        <source>The click would be longer than a WAV file can hold.
</source>
        <translation>Der Klick wäre länger, als eine WAV-Datei fassen kann.
</translation>
    </message>
    <message>
        <source>--align finds the MIDI file&apos;s start in T1: give --like T1.wav
</source>
        <translation>--align findet den Anfang der MIDI-Datei in T1: geben Sie --like T1.wav an
</translation>
    </message>
    <message>
        <source>The MIDI file&apos;s notes match nothing in the sound of %1.
</source>
        <translation>Die Noten der MIDI-Datei passen zu nichts im Klang von %1.
</translation>
    </message>
    <message>
        <source>, its start found %1 ms into T1</source>
        <translation>, ihr Anfang bei %1 ms in T1 gefunden</translation>
    </message>
    <message>
        <source>Not enough memory to make a click this long.
</source>
        <translation>Nicht genug Speicher für einen so langen Klick.
</translation>
    </message>
    <message>
        <source>The click was not written: %1: %2
</source>
        <translation>Der Klick wurde nicht geschrieben: %1: %2
</translation>
    </message>
    <message>
        <source>From %1: %2%3, %4 clicks on its beats, %5 frames at %6 Hz: %7
</source>
        <translation>Aus %1: %2%3, %4 Klicks auf ihren Schlägen, %5 Frames bei %6 Hz: %7
</translation>
    </message>
    <message>
        <source>%1 BPM found, %2, %3 clicks on its beats, %4 frames at %5 Hz: %6
</source>
        <translation>%1 BPM gefunden, %2, %3 Klicks auf seinen Schlägen, %4 Frames bei %5 Hz: %6
</translation>
    </message>
    <message>
        <source>%1 BPM, %2, %3 clicks, %4 frames at %5 Hz: %6
</source>
        <translation>%1 BPM, %2, %3 Klicks, %4 Frames bei %5 Hz: %6
</translation>
    </message>
    <message>
        <source>  %1:%2.%3  bar %4  %5 BPM  %6
</source>
        <translation>  %1:%2.%3  Takt %4  %5 BPM  %6
</translation>
    </message>
    <message>
        <source>  no beats: it ends where it starts
</source>
        <translation>  keine Schläge: sie endet, wo sie beginnt
</translation>
    </message>
    <message>
        <source>Sound files.</source>
        <translation>Klangdateien.</translation>
    </message>
    <message>
        <source>Writes the tempos as JSON.</source>
        <translation>Schreibt die Tempi als JSON.</translation>
    </message>
    <message>
        <source>Finds each file&apos;s tempo in its sound, and how sure that is (0 to 1). It may be an octave off (half or double).</source>
        <translation>Findet das Tempo jeder Datei in ihrem Klang und wie sicher es ist (0 bis 1). Es kann eine Oktave daneben liegen (halb oder doppelt).</translation>
    </message>
    <message>
        <source>tempo takes one or more sound files; see vorbly-cli tempo --help
</source>
        <translation>tempo nimmt eine oder mehrere Klangdateien; siehe vorbly-cli tempo --help
</translation>
    </message>
    <message>
        <source>%1: %2 or %3 BPM (sure of the first: %4)
</source>
        <translation>%1: %2 oder %3 BPM (sicher beim ersten: %4)
</translation>
    </message>
    <message>
        <source>%1: %2 BPM (sure: %3)
</source>
        <translation>%1: %2 BPM (sicher: %3)
</translation>
    </message>
    <message>
        <source>same</source>
        <translation>gleich</translation>
    </message>
    <message>
        <source>differs</source>
        <translation>anders</translation>
    </message>
    <message>
        <source>The drive to copy (its root).</source>
        <translation>Das zu kopierende Laufwerk (seine Wurzel).</translation>
    </message>
    <message>
        <source>Another drive, or a folder.</source>
        <translation>Ein anderes Laufwerk oder ein Ordner.</translation>
    </message>
    <message>
        <source>Says what would be done, and does nothing.</source>
        <translation>Sagt, was getan würde, und tut nichts.</translation>
    </message>
    <message>
        <source>Writes what was done as JSON.</source>
        <translation>Schreibt, was getan wurde, als JSON.</translation>
    </message>
    <message>
        <source>Copies a drive&apos;s SONGS and PLAYLIST to another drive or a folder: only what differs, each file read back; what only the target has goes to its trash.
Exit: 0 done, 2 not done or not all done.</source>
        <translation>Kopiert SONGS und PLAYLIST eines Laufwerks auf ein anderes Laufwerk oder in einen Ordner: nur was sich unterscheidet, jede Datei zurückgelesen; was nur das Ziel hat, kommt in dessen Papierkorb.
Exit: 0 erledigt, 2 nicht oder nicht ganz erledigt.</translation>
    </message>
    <message>
        <source>copy takes a source and a target; see vorbly-cli copy --help
</source>
        <translation>copy nimmt eine Quelle und ein Ziel; siehe vorbly-cli copy --help
</translation>
    </message>
    <message>
        <source>Cannot copy from %1: it is no folder.
</source>
        <translation>Von %1 lässt sich nicht kopieren: es ist kein Ordner.
</translation>
    </message>
    <message>
        <source>Cannot copy to %1: it is no folder.
</source>
        <translation>Nach %1 lässt sich nicht kopieren: es ist kein Ordner.
</translation>
    </message>
    <message>
        <source>The target cannot be the source or lie inside it, nor hold it.
</source>
        <translation>Das Ziel darf nicht die Quelle sein, nicht in ihr liegen und sie nicht enthalten.
</translation>
    </message>
    <message>
        <source>A drive (its root), or a folder.</source>
        <translation>Ein Laufwerk (seine Wurzel) oder ein Ordner.</translation>
    </message>
    <message>
        <source>Writes the comparison as JSON.</source>
        <translation>Schreibt den Vergleich als JSON.</translation>
    </message>
    <message>
        <source>Compares the SONGS and PLAYLIST of two drives, by song and by file.
Exit: 0 the same, 1 different, 2 a side could not be read.</source>
        <translation>Vergleicht SONGS und PLAYLIST zweier Laufwerke, nach Song und nach Datei.
Exit: 0 gleich, 1 verschieden, 2 eine Seite war nicht lesbar.</translation>
    </message>
    <message>
        <source>compare takes two drive folders; see vorbly-cli compare --help
</source>
        <translation>compare nimmt zwei Laufwerksordner; siehe vorbly-cli compare --help
</translation>
    </message>
    <message>
        <source>only in A</source>
        <translation>nur in A</translation>
    </message>
    <message>
        <source>only in B</source>
        <translation>nur in B</translation>
    </message>
    <message>
        <source>Songs:</source>
        <translation>Songs:</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Dateien:</translation>
    </message>
    <message>
        <source>The output could not be written.
</source>
        <translation>Die Ausgabe ließ sich nicht schreiben.
</translation>
    </message>
    <message>
        <source>Usage: vorbly-cli COMMAND [OPTIONS]

Commands:
  report DRIVE [--json]                 check a drive (exit 0: nothing found, 1: problems, 2: unreadable)
  setlist DRIVE PLAYLIST [--csv|--json] print a playlist as a setlist with its running time
  click --bpm BPM ... -o OUT.wav        make a click track at a song&apos;s rate and length
  click --detect T1.wav ... -o OUT.wav  the same on the tempo and beats found in the song
  click --midi SONG.mid ... -o OUT.wav  the same on the beats of the song&apos;s MIDI file
  tempo FILE... [--json]                find each file&apos;s tempo (a MIDI file: its tempo map)
  copy SOURCE TARGET [--dry-run|--json] copy a drive to another or a folder, only what differs
  compare A B [--json]                  compare two drives (exit 0: the same, 1: different)

vorbly-cli COMMAND --help tells more. vorbly-cli --version gives the version.
</source>
        <translation>Aufruf: vorbly-cli BEFEHL [OPTIONEN]

Befehle:
  report LAUFWERK [--json]                 ein Laufwerk prüfen (Exit 0: nichts gefunden, 1: Probleme, 2: nicht lesbar)
  setlist LAUFWERK PLAYLIST [--csv|--json] eine Playlist als Setlist mit ihrer Spielzeit ausgeben
  click --bpm BPM ... -o AUS.wav           eine Klickspur mit Rate und Länge eines Songs erstellen
  click --detect T1.wav ... -o AUS.wav     dasselbe auf Tempo und Schlägen, die im Song gefunden werden
  click --midi SONG.mid ... -o AUS.wav     dasselbe auf den Schlägen der MIDI-Datei des Songs
  tempo DATEI... [--json]                  das Tempo jeder Datei finden (eine MIDI-Datei: ihre Tempokarte)
  copy QUELLE ZIEL [--dry-run|--json]      ein Laufwerk auf ein anderes oder in einen Ordner kopieren, nur was sich unterscheidet
  compare A B [--json]                     zwei Laufwerke vergleichen (Exit 0: gleich, 1: verschieden)

vorbly-cli BEFEHL --help sagt mehr. vorbly-cli --version nennt die Version.
</translation>
    </message>
    <message>
        <source>No command given.

</source>
        <translation>Kein Befehl angegeben.

</translation>
    </message>
    <message>
        <source>Unknown command: %1

</source>
        <translation>Unbekannter Befehl: %1

</translation>
    </message>
</context>
<context>
    <name>WavConverter</name>
    <message>
        <source>It could not be made on this computer first (%1): %2</source>
        <translation>Sie ließ sich nicht erst auf diesem Computer anlegen (%1): %2</translation>
    </message>
    <message>
        <source>It is not a sound file that can be read</source>
        <translation>Sie ist keine lesbare Klangdatei</translation>
    </message>
    <message>
        <source>It cannot be resampled</source>
        <translation>Sie lässt sich nicht umrechnen</translation>
    </message>
</context>
<context>
    <name>Waveform</name>
    <message>
        <source>T1, with T2&apos;s clicks marked: press to play from there; the wheel or + and − zoom in and out, 0 shows the whole song</source>
        <translation>T1 mit den Klicks von T2: klicken Sie, um ab dort zu spielen; das Mausrad oder + und − zoomen, 0 zeigt den ganzen Song</translation>
    </message>
    <message>
        <source>No waveform: T1 cannot be read</source>
        <translation>Keine Wellenform: T1 ist nicht lesbar</translation>
    </message>
    <message>
        <source>Reading the waveform…</source>
        <translation>Die Wellenform wird gelesen…</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
</context>
<context>
    <name>WorkDialog</name>
    <message>
        <source>The drive does not answer.</source>
        <translation>Das Laufwerk antwortet nicht.</translation>
    </message>
</context>
</TS>
