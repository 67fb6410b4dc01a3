<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>AddSongsCommand</name>
    <message>
        <source>Add Song</source>
        <translation>Добавление песни</translation>
    </message>
    <message>
        <source>Add %1 Songs</source>
        <translation>Добавление песен: %1</translation>
    </message>
</context>
<context>
    <name>Asker</name>
    <message>
        <source>The name refused: </source>
        <translation>Отклонённое имя: </translation>
    </message>
    <message>
        <source>The names refused: </source>
        <translation>Отклонённые имена: </translation>
    </message>
    <message>
        <source>Add folder</source>
        <translation>Добавить папку</translation>
    </message>
    <message>
        <source>Wrong folder name. Action canceled</source>
        <translation>Неверное имя папки. Действие отменено</translation>
    </message>
    <message>
        <source>Folder name</source>
        <translation>Имя папки</translation>
    </message>
    <message>
        <source>The device cannot read &quot;%1&quot; as a folder&apos;s name. Make the folder &quot;%2&quot; instead?</source>
        <translation>Устройство не может прочитать «%1» как имя папки. Создать вместо неё папку «%2»?</translation>
    </message>
</context>
<context>
    <name>AudioPanel</name>
    <message>
        <source>Wrong name. Only Latin characters, digits and Special Characters (except &lt;&gt;:&quot;|?*) are allowed. Action canceled</source>
        <translation>Неверное имя. Допустимы только латинские буквы, цифры и специальные символы (кроме &lt;&gt;:&quot;|?*). Действие отменено</translation>
    </message>
    <message>
        <source>The drive was disconnected. It still has its old files: this one was not written to it. Copy it again once the drive is back.</source>
        <translation>Накопитель был отключён. Старые файлы на нём остались, а этот файл на него не записан. Скопируйте его снова, когда накопитель вернётся.</translation>
    </message>
    <message>
        <source>To use a midi track just place it in the same folder with your &quot;Track #1&quot; WAV file. That midi file must be named as the &quot;Track #1&quot; too (for example Song-Track1.wav and Song-Track1.mid). The size of the midi file has to be less than 4 </source>
        <translation>Чтобы использовать MIDI-дорожку, положите её в ту же папку, что и WAV-файл «Track #1». MIDI-файл должен называться так же, как «Track #1» (например, Song-Track1.wav и Song-Track1.mid). Размер MIDI-файла должен быть меньше 4 </translation>
    </message>
    <message>
        <source>A file with this name already exists.<byte value="xd"/>
Do you want to replace it?</source>
        <translation>Файл с таким именем уже существует.<byte value="xd"/>
Заменить его?</translation>
    </message>
    <message>
        <source>Yes to all</source>
        <translation>Да для всех</translation>
    </message>
    <message>
        <source>No to all</source>
        <translation>Нет для всех</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in %2</source>
        <translation>«%1» в %2</translation>
    </message>
    <message>
        <source>
No song links it.</source>
        <translation>
Ни одна песня на него не ссылается.</translation>
    </message>
    <message>
        <source>
1 song links it and will play the new file.</source>
        <translation>
На него ссылается 1 песня; она будет играть новый файл.</translation>
    </message>
    <message>
        <source>
%1 songs link it and will play the new file.</source>
        <translation>
Песен, ссылающихся на него: %1; они будут играть новый файл.</translation>
    </message>
    <message>
        <source>ADD FOLDER</source>
        <translation>НОВАЯ ПАПКА</translation>
    </message>
    <message>
        <source>ADD WAV</source>
        <translation>ДОБАВИТЬ WAV</translation>
    </message>
    <message>
        <source>ADD MIDI</source>
        <translation>ДОБАВИТЬ MIDI</translation>
    </message>
    <message>
        <source>Add Folder...</source>
        <translation>Добавить папку...</translation>
    </message>
    <message>
        <source>Add WAV...</source>
        <translation>Добавить WAV...</translation>
    </message>
    <message>
        <source>Add MIDI...</source>
        <translation>Добавить MIDI...</translation>
    </message>
    <message>
        <source>Make Click...</source>
        <translation>Сделать клик...</translation>
    </message>
    <message>
        <source>Rename...</source>
        <translation>Переименовать...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Показать в файловом менеджере</translation>
    </message>
    <message>
        <source>The folder was not created.</source>
        <translation>Папка не создана.</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Копирование</translation>
    </message>
    <message>
        <source>%1
%2 of %3 MB, %4 MB/s, %5 s left</source>
        <translation>%1
%2 из %3 МБ, %4 МБ/с, осталось %5 с</translation>
    </message>
    <message>
        <source>%1
Measuring its loudness</source>
        <translation>%1
Измеряется громкость</translation>
    </message>
    <message>
        <source>The file was not copied.
%1
%2</source>
        <translation>Файл не скопирован.
%1
%2</translation>
    </message>
    <message>
        <source>The file was not copied.</source>
        <translation>Файл не скопирован.</translation>
    </message>
    <message>
        <source>Shorter than it claims</source>
        <translation>Короче, чем заявлено</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is shorter than it claims: its sound ends after %2 of %3, so it may be cut off. The copy on the drive ends there too.
Keep the copy?</source>
        <translation>«%1» короче, чем заявлено: звук кончается через %2 из %3, так что файл, возможно, обрезан. Копия на накопителе кончается там же.
Оставить копию?</translation>
    </message>
    <message>
        <source>The copy was not removed.</source>
        <translation>Копия не удалена.</translation>
    </message>
    <message>
        <source>Do not show this message again</source>
        <translation>Больше не показывать это сообщение</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Переименование</translation>
    </message>
    <message>
        <source>The new name must end in .%1, as the old one does. Action canceled</source>
        <translation>Новое имя должно оканчиваться на .%1, как и старое. Действие отменено</translation>
    </message>
    <message>
        <source>No song links it.</source>
        <translation>Ни одна песня на него не ссылается.</translation>
    </message>
    <message>
        <source>1 song links it and will be changed to the new name.</source>
        <translation>На него ссылается 1 песня; она получит новое имя.</translation>
    </message>
    <message>
        <source>%1 songs link it and will be changed to the new name.</source>
        <translation>Песен, ссылающихся на него: %1; они получат новое имя.</translation>
    </message>
    <message>
        <source>
Its MIDI file %1 is renamed with it.</source>
        <translation>
Его MIDI-файл %1 переименовывается вместе с ним.</translation>
    </message>
    <message>
        <source>Rename &quot;%1&quot; to &quot;%2&quot;?
%3</source>
        <translation>Переименовать «%1» в «%2»?
%3</translation>
    </message>
    <message>
        <source>No audio files yet: drop WAV files here, or use ADD WAV.</source>
        <translation>Аудиофайлов пока нет: перетащите сюда WAV-файлы или нажмите ДОБАВИТЬ WAV.</translation>
    </message>
    <message>
        <source>New folder in %1:</source>
        <translation>Новая папка в %1:</translation>
    </message>
    <message>
        <source>Other audio files, made WAV files (*.flac *.aif *.aiff *.aifc *.ogg *.oga *.mp3)</source>
        <translation>Другие аудиофайлы, переводятся в WAV (*.flac *.aif *.aiff *.aifc *.ogg *.oga *.mp3)</translation>
    </message>
    <message>
        <source>Delete folder?</source>
        <translation>Удалить папку?</translation>
    </message>
    <message>
        <source>Deleting a folder can affect playlists.<byte value="xd"/>
Are you sure you want to delete the folder?</source>
        <translation>Удаление папки может затронуть плейлисты.<byte value="xd"/>
Вы уверены, что хотите удалить папку?</translation>
    </message>
    <message>
        <source>The folder was not deleted.</source>
        <translation>Папка не удалена.</translation>
    </message>
    <message>
        <source>Delete file?</source>
        <translation>Удалить файл?</translation>
    </message>
    <message>
        <source>Deleting a file can affect playlists.<byte value="xd"/>
Are you sure you want to delete the file?</source>
        <translation>Удаление файла может затронуть плейлисты.<byte value="xd"/>
Вы уверены, что хотите удалить файл?</translation>
    </message>
    <message>
        <source>The file was not deleted.</source>
        <translation>Файл не удалён.</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>УДАЛИТЬ</translation>
    </message>
    <message>
        <source>RENAME</source>
        <translation>ПЕРЕИМЕНОВАТЬ</translation>
    </message>
    <message>
        <source>Rename?</source>
        <translation>Переименовать?</translation>
    </message>
    <message>
        <source>Replace?</source>
        <translation>Заменить?</translation>
    </message>
</context>
<context>
    <name>CheckQel</name>
    <message>
        <source>Error qel</source>
        <translation>Ошибки QEL</translation>
    </message>
    <message>
        <source>Error count: 0</source>
        <translation>Ошибок: 0</translation>
    </message>
    <message>
        <source>Error count: %1</source>
        <translation>Ошибок: %1</translation>
    </message>
    <message>
        <source>The check is incomplete: 1 file or folder could not be read.</source>
        <translation>Проверка неполная: 1 файл или папку не удалось прочитать.</translation>
    </message>
    <message>
        <source>The check is incomplete: %1 files or folders could not be read.</source>
        <translation>Проверка неполная: не удалось прочитать файлов или папок: %1.</translation>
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
        <translation>Дерево</translation>
    </message>
    <message>
        <source>Beep</source>
        <translation>Писк</translation>
    </message>
    <message>
        <source>Tick</source>
        <translation>Тик</translation>
    </message>
</context>
<context>
    <name>ClickTrack</name>
    <message>
        <source>add link</source>
        <translation>связать</translation>
    </message>
    <message>
        <source>T2 Subtrack (Click)</source>
        <translation>T2 Доп. дорожка (клик)</translation>
    </message>
</context>
<context>
    <name>ClickWork</name>
    <message>
        <source>Replace the click?</source>
        <translation>Заменить клик?</translation>
    </message>
    <message>
        <source>This song has a click already. Replace it with the new one, or keep both?</source>
        <translation>У этой песни уже есть клик. Заменить его новым или оставить оба?</translation>
    </message>
    <message>
        <source>&quot;%1&quot; in %2 goes to the trash; Undo brings it back.</source>
        <translation>«%1» в %2 уйдёт в корзину; Отменить вернёт его.</translation>
    </message>
    <message>
        <source>Replace</source>
        <translation>Заменить</translation>
    </message>
    <message>
        <source>Keep Both</source>
        <translation>Оставить оба</translation>
    </message>
    <message>
        <source>The click was not made.</source>
        <translation>Клик не сделан.</translation>
    </message>
    <message>
        <source>The song %1 could not be read.</source>
        <translation>Не удалось прочитать песню %1.</translation>
    </message>
    <message>
        <source>%1 cannot be played, so no click can be made for it.</source>
        <translation>%1 не воспроизводится, поэтому клик для неё сделать нельзя.</translation>
    </message>
    <message>
        <source>The song&apos;s T1 links no WAV file that plays. Link T1 first, then make its click.</source>
        <translation>T1 песни не ссылается на воспроизводимый WAV-файл. Сначала свяжите T1, потом сделайте клик.</translation>
    </message>
    <message>
        <source>Making the click</source>
        <translation>Делается клик</translation>
    </message>
    <message>
        <source>Make Click</source>
        <translation>Сделать клик</translation>
    </message>
    <message>
        <source>The song file was changed on the drive after it was read, so nothing was changed. Try again.</source>
        <translation>Файл песни изменился на накопителе после чтения, поэтому ничего не изменено. Попробуйте ещё раз.</translation>
    </message>
    <message>
        <source>The click was not matched.</source>
        <translation>Клик не подогнан.</translation>
    </message>
    <message>
        <source>Both of the song&apos;s tracks must link WAV files that play before T2 can be matched to T1&apos;s rate.</source>
        <translation>Обе дорожки песни должны ссылаться на воспроизводимые WAV-файлы, чтобы T2 можно было подогнать к частоте T1.</translation>
    </message>
    <message>
        <source>T1 and T2 are both at %1 Hz: there is no rate to match.</source>
        <translation>У T1 и T2 одна частота, %1 Гц: подгонять нечего.</translation>
    </message>
    <message>
        <source>Matching the click&apos;s rate</source>
        <translation>Подгоняется частота клика</translation>
    </message>
    <message>
        <source>Match T1&apos;s Rate</source>
        <translation>Подогнать к частоте T1</translation>
    </message>
</context>
<context>
    <name>CompareDialog</name>
    <message>
        <source>Compare Drives</source>
        <translation>Сравнение накопителей</translation>
    </message>
    <message>
        <source>The same</source>
        <translation>Совпадает</translation>
    </message>
    <message>
        <source>Differs</source>
        <translation>Различается</translation>
    </message>
    <message>
        <source>Only on %1</source>
        <translation>Только на %1</translation>
    </message>
    <message>
        <source>%1 and %2 hold the same songs and files (%3 files).</source>
        <translation>%1 и %2 содержат одни и те же песни и файлы (файлов: %3).</translation>
    </message>
    <message>
        <source>%1 and %2 differ: %3 of %4 files.</source>
        <translation>%1 и %2 различаются: %3 из %4 файлов.</translation>
    </message>
    <message>
        <source>Song or file</source>
        <translation>Песня или файл</translation>
    </message>
    <message>
        <source>State</source>
        <translation>Состояние</translation>
    </message>
    <message>
        <source>What differs</source>
        <translation>Что различается</translation>
    </message>
    <message>
        <source>Songs: %1 of %2 differ</source>
        <translation>Песни: различаются %1 из %2</translation>
    </message>
    <message>
        <source>Files: %1 of %2 differ</source>
        <translation>Файлы: различаются %1 из %2</translation>
    </message>
    <message>
        <source>%1 bytes here, %2 there</source>
        <translation>здесь %1 байт, там %2</translation>
    </message>
</context>
<context>
    <name>CopySummary</name>
    <message>
        <source>it cannot be read as sound</source>
        <translation>его нельзя прочитать как звук</translation>
    </message>
    <message>
        <source>it holds no sound</source>
        <translation>в нём нет звука</translation>
    </message>
    <message>
        <source>it is too short to measure (under 0.4 s)</source>
        <translation>он слишком короткий для измерения (меньше 0,4 с)</translation>
    </message>
    <message>
        <source>it is silent, or too quiet to measure</source>
        <translation>он беззвучен или слишком тих для измерения</translation>
    </message>
    <message>
        <source> (%1 dB)</source>
        <translation> (%1 дБ)</translation>
    </message>
    <message>
        <source> (%1 dB): reached %2 LUFS, not %3: its peaks allow no more</source>
        <translation> (%1 дБ): достигнуто %2 LUFS, а не %3: пики не позволяют больше</translation>
    </message>
    <message>
        <source>and %1 more</source>
        <translation>и ещё %1</translation>
    </message>
    <message>
        <source>Copied %1 of %2 files</source>
        <translation>Скопировано файлов: %1 из %2</translation>
    </message>
    <message>
        <source>, %1 of them converted to WAV</source>
        <translation>, из них в WAV переведено: %1</translation>
    </message>
    <message>
        <source> %1 renamed so that the device can read them (shown with →).</source>
        <translation> Переименовано, чтобы устройство могло их прочитать (показано через →): %1.</translation>
    </message>
    <message>
        <source>Copied as they were:</source>
        <translation>Скопированы как есть:</translation>
    </message>
    <message>
        <source>Converted to WAV:</source>
        <translation>Переведены в WAV:</translation>
    </message>
    <message>
        <source>Brought to %1 LUFS:</source>
        <translation>Приведены к %1 LUFS:</translation>
    </message>
    <message>
        <source>Not brought to %1 LUFS:</source>
        <translation>Не приведены к %1 LUFS:</translation>
    </message>
    <message>
        <source>Left at their own level:</source>
        <translation>Оставлены на своём уровне:</translation>
    </message>
    <message>
        <source>Left out, as you chose:</source>
        <translation>Пропущены по вашему выбору:</translation>
    </message>
    <message>
        <source>Not copied, as the copy was cancelled:</source>
        <translation>Не скопированы, так как копирование отменено:</translation>
    </message>
    <message>
        <source>
Not copied: %1 (told above).</source>
        <translation>
Не скопировано: %1 (см. выше).</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>Dialog</source>
        <translation>Диалог</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>Текст</translation>
    </message>
</context>
<context>
    <name>DriveCommand</name>
    <message>
        <source>&quot;%1&quot; was not undone.</source>
        <translation>«%1» не отменено.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; was not made again.</source>
        <translation>«%1» не повторено.</translation>
    </message>
</context>
<context>
    <name>DriveCopy</name>
    <message>
        <source>%1 cannot be read.</source>
        <translation>%1 не читается.</translation>
    </message>
    <message>
        <source>%1 and %2 differ only in case, which a FAT drive cannot tell apart: rename one.</source>
        <translation>%1 и %2 различаются только регистром букв, а накопитель FAT их не различает: переименуйте один.</translation>
    </message>
    <message>
        <source>its links differ</source>
        <translation>различаются ссылки</translation>
    </message>
    <message>
        <source>its file differs</source>
        <translation>различается файл</translation>
    </message>
    <message>
        <source>T%1 differs</source>
        <translation>T%1 различается</translation>
    </message>
    <message>
        <source>T%1 is on one side only</source>
        <translation>T%1 есть только с одной стороны</translation>
    </message>
    <message>
        <source>%1 has no SONGS or PLAYLIST folder to copy.</source>
        <translation>В %1 нет папки SONGS или PLAYLIST для копирования.</translation>
    </message>
    <message>
        <source>%1 MB are needed, %2 MB are free.</source>
        <translation>Нужно %1 МБ, свободно %2 МБ.</translation>
    </message>
    <message>
        <source> MB</source>
        <translation> МБ</translation>
    </message>
    <message>
        <source>1 file</source>
        <translation>1 файл</translation>
    </message>
    <message>
        <source>%1 files</source>
        <translation>файлов: %1</translation>
    </message>
    <message>
        <source>The same: %1.</source>
        <translation>Совпадает: %1.</translation>
    </message>
    <message>
        <source>%1 to copy (%2), %3 already the same.</source>
        <translation>Копировать: %1 (%2); уже совпадает: %3.</translation>
    </message>
    <message>
        <source>
Only on the target, to be moved to its trash:
  </source>
        <translation>
Есть только на цели и уйдёт в её корзину:
  </translation>
    </message>
    <message>
        <source>Nothing was copied: %1</source>
        <translation>Ничего не скопировано: %1</translation>
    </message>
    <message>
        <source>Copied %1, %2 already the same</source>
        <translation>Скопировано: %1; уже совпадало: %2</translation>
    </message>
    <message>
        <source>, %1 moved to the target&apos;s trash</source>
        <translation>; в корзину цели перемещено: %1</translation>
    </message>
    <message>
        <source>
Cancelled: %1 not copied; copy again to finish.</source>
        <translation>
Отменено: не скопировано %1; скопируйте снова, чтобы закончить.</translation>
    </message>
    <message>
        <source>
Failed: %1: %2</source>
        <translation>
Ошибка: %1: %2</translation>
    </message>
    <message>
        <source>
Left for the next copy, after the failure: %1.</source>
        <translation>
Оставлено до следующего копирования после ошибки: %1.</translation>
    </message>
    <message>
        <source>%1 the same, %2 differs, %3 only in A, %4 only in B.</source>
        <translation>Совпадает: %1; различается: %2; только в A: %3; только в B: %4.</translation>
    </message>
    <message>
        <source>%1 the same, %2 differ, %3 only in A, %4 only in B.</source>
        <translation>Совпадает: %1; различается: %2; только в A: %3; только в B: %4.</translation>
    </message>
</context>
<context>
    <name>DriveDocument</name>
    <message>
        <source>The playlist was not created.</source>
        <translation>Плейлист не создан.</translation>
    </message>
    <message>
        <source>The drive was not prepared.</source>
        <translation>Накопитель не подготовлен.</translation>
    </message>
    <message>
        <source>A song with this name already exists. Action canceled</source>
        <translation>Песня с таким именем уже существует. Действие отменено</translation>
    </message>
    <message>
        <source>The song was not created.</source>
        <translation>Песня не создана.</translation>
    </message>
    <message>
        <source>The folder was not created.</source>
        <translation>Папка не создана.</translation>
    </message>
    <message>
        <source>The playlist was not renamed.</source>
        <translation>Плейлист не переименован.</translation>
    </message>
    <message>
        <source>Rename Playlist %1</source>
        <translation>Переименование плейлиста %1</translation>
    </message>
    <message>
        <source>The rename was cut short.</source>
        <translation>Переименование прервано.</translation>
    </message>
    <message>
        <source>The name was not changed.</source>
        <translation>Имя не изменено.</translation>
    </message>
    <message>
        <source>The playlist was not duplicated.</source>
        <translation>Плейлист не продублирован.</translation>
    </message>
    <message>
        <source>The songs were not renumbered.</source>
        <translation>Песни не перенумерованы.</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Close Gaps</source>
        <translation>Убрать пропуски</translation>
    </message>
    <message>
        <source>The songs were not copied.</source>
        <translation>Песни не скопированы.</translation>
    </message>
    <message>
        <source>The songs were not moved.</source>
        <translation>Песни не перемещены.</translation>
    </message>
    <message>
        <source>The songs were not made.</source>
        <translation>Песни не созданы.</translation>
    </message>
</context>
<context>
    <name>DriveFile</name>
    <message>
        <source>No file can be made in that folder</source>
        <translation>В этой папке нельзя создать файл</translation>
    </message>
    <message>
        <source>no free temporary name</source>
        <translation>нет свободного временного имени</translation>
    </message>
    <message>
        <source>%1 of %2 bytes reached the drive</source>
        <translation>на накопитель дошло %1 из %2 байт</translation>
    </message>
    <message>
        <source>the file changed size on closing</source>
        <translation>файл изменил размер при закрытии</translation>
    </message>
    <message>
        <source>What was read back differs from what was written. The drive or its driver may be at fault (a failing stick, or one that holds less than it claims); copy a file with another program and compare to tell which. Nothing was saved</source>
        <translation>Прочитанное обратно отличается от записанного. Возможно, виноват накопитель или его драйвер (сбойная флешка или такая, что вмещает меньше заявленного); скопируйте файл другой программой и сравните, чтобы понять. Ничего не сохранено</translation>
    </message>
</context>
<context>
    <name>DriveRecovery</name>
    <message>
        <source>A rename cut short last time could not be finished yet: %1 It is tried again when the drive is chosen again.</source>
        <translation>Переименование, прерванное в прошлый раз, пока не удалось закончить: %1 Попытка повторится, когда накопитель выберут снова.</translation>
    </message>
    <message>
        <source>Renumbering the playlist &quot;%1&quot; was cut short last time, and its songs were changed since, so it was not finished. The songs keep the numbers they have now.</source>
        <translation>Перенумерация плейлиста «%1» прервалась в прошлый раз, а его песни с тех пор изменились, поэтому она не закончена. Песни сохраняют нынешние номера.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; on the drive is a name the editor keeps for its own files, and what was there was not one of them: it was set aside as &quot;%2&quot;.</source>
        <translation>«%1» на накопителе — имя, которое редактор держит для своих файлов, а там было что-то чужое: оно отложено как «%2».</translation>
    </message>
    <message>
        <source>&quot;%1&quot; on the drive is a name the editor keeps for its own files, and what is there is not one of them. It could not be set aside: %2</source>
        <translation>«%1» на накопителе — имя, которое редактор держит для своих файлов, а там лежит что-то чужое. Отложить его не удалось: %2</translation>
    </message>
</context>
<context>
    <name>DriveReport</name>
    <message>
        <source>Left by a write that did not finish (%1).</source>
        <translation>Осталось от незаконченной записи (%1).</translation>
    </message>
    <message>
        <source>Not a song file: only song files (.qel) belong in a playlist.</source>
        <translation>Не файл песни: в плейлисте место только файлам песен (.qel).</translation>
    </message>
    <message>
        <source>The song file is empty: it links no track.</source>
        <translation>Файл песни пуст: он не ссылается ни на одну дорожку.</translation>
    </message>
    <message>
        <source>T1 is %1 Hz, T2 is %2 Hz: the click drifts.</source>
        <translation>T1 — %1 Гц, T2 — %2 Гц: клик уплывает.</translation>
    </message>
    <message>
        <source>T1 lasts %1, T2 lasts %2: %3</source>
        <translation>T1 длится %1, T2 длится %2: %3</translation>
    </message>
    <message>
        <source>the click stops early.</source>
        <translation>клик кончается раньше.</translation>
    </message>
    <message>
        <source>the click goes on after the song.</source>
        <translation>клик идёт и после песни.</translation>
    </message>
    <message>
        <source>the link leads off the drive.</source>
        <translation>ссылка ведёт за пределы накопителя.</translation>
    </message>
    <message>
        <source>the file&apos;s name &quot;%1&quot; has characters a song file cannot hold.</source>
        <translation>в имени файла «%1» есть символы, которые файл песни не может хранить.</translation>
    </message>
    <message>
        <source>It holds another format than WAV.</source>
        <translation>В нём другой формат, не WAV.</translation>
    </message>
    <message>
        <source>libsndfile cannot open it: %1</source>
        <translation>libsndfile не может его открыть: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and &quot;%2&quot; have the same number: the device plays only one of them.</source>
        <translation>У «%1» и «%2» один номер: устройство сыграет только одну из них.</translation>
    </message>
    <message>
        <source>No song is numbered %1</source>
        <translation>Нет песни с номером %1</translation>
    </message>
    <message>
        <source>No song is numbered %1 to %2</source>
        <translation>Нет песен с номерами от %1 до %2</translation>
    </message>
    <message>
        <source>: Close Gaps numbers the songs on without a gap.</source>
        <translation>: Убрать пропуски перенумерует песни без пропусков.</translation>
    </message>
    <message>
        <source>T1&apos;s true peak is %1 dBTP: it clips (no more than %2 dBTP plays clean).</source>
        <translation>Истинный пик T1 — %1 dBTP: он клиппирует (чисто звучит не более %2 dBTP).</translation>
    </message>
    <message>
        <source>No song links it (%1).</source>
        <translation>Ни одна песня на него не ссылается (%1).</translation>
    </message>
    <message>
        <source>Songs with a broken link</source>
        <translation>Песни с битой ссылкой</translation>
    </message>
    <message>
        <source>Songs whose tracks do not match</source>
        <translation>Песни с несовпадающими дорожками</translation>
    </message>
    <message>
        <source>WAV files that cannot be played</source>
        <translation>WAV-файлы, которые не воспроизводятся</translation>
    </message>
    <message>
        <source>Files in playlists that are not songs</source>
        <translation>Файлы в плейлистах, которые не песни</translation>
    </message>
    <message>
        <source>Empty song files</source>
        <translation>Пустые файлы песен</translation>
    </message>
    <message>
        <source>Playlists whose numbers skip or repeat</source>
        <translation>Плейлисты с пропущенными или повторёнными номерами</translation>
    </message>
    <message>
        <source>Songs much louder or quieter than their playlist</source>
        <translation>Песни намного громче или тише своего плейлиста</translation>
    </message>
    <message>
        <source>Songs that clip</source>
        <translation>Клиппирующие песни</translation>
    </message>
    <message>
        <source>Leftovers of interrupted writes</source>
        <translation>Остатки прерванных записей</translation>
    </message>
    <message>
        <source>WAV files no song links</source>
        <translation>WAV-файлы, на которые не ссылается ни одна песня</translation>
    </message>
    <message>
        <source>Writes refused in this run: what was read back differed</source>
        <translation>Записи, отклонённые в этом сеансе: прочитанное обратно отличалось</translation>
    </message>
    <message>
        <source>Drive report for %1</source>
        <translation>Отчёт о накопителе %1</translation>
    </message>
    <message>
        <source>Free space: %1 of %2</source>
        <translation>Свободно: %1 из %2</translation>
    </message>
    <message>
        <source>The check was stopped before its end.</source>
        <translation>Проверка остановлена до конца.</translation>
    </message>
    <message>
        <source>Files or folders that could not be read: %1</source>
        <translation>Файлы или папки, которые не удалось прочитать: %1</translation>
    </message>
    <message>
        <source>Nothing to report.</source>
        <translation>Сообщить не о чем.</translation>
    </message>
    <message>
        <source>Not saved: the drive or its driver may be at fault; copy a file with another program and compare to tell which.</source>
        <translation>Не сохранено: возможно, виноват накопитель или его драйвер; скопируйте файл другой программой и сравните, чтобы понять.</translation>
    </message>
    <message>
        <source>T1 is %1 LUFS, %2 LU louder than the playlist&apos;s median (%3 LUFS).</source>
        <translation>T1 — %1 LUFS, на %2 LU громче медианы плейлиста (%3 LUFS).</translation>
    </message>
    <message>
        <source>T1 is %1 LUFS, %2 LU quieter than the playlist&apos;s median (%3 LUFS).</source>
        <translation>T1 — %1 LUFS, на %2 LU тише медианы плейлиста (%3 LUFS).</translation>
    </message>
</context>
<context>
    <name>DriveReportDialog</name>
    <message>
        <source>Drive Report</source>
        <translation>Отчёт о накопителе</translation>
    </message>
    <message>
        <source>Song or file</source>
        <translation>Песня или файл</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Проблема</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>&amp;Открыть</translation>
    </message>
    <message>
        <source>&amp;Remove...</source>
        <translation>&amp;Удалить...</translation>
    </message>
    <message>
        <source>&amp;Match T1&apos;s Rate</source>
        <translation>&amp;Подогнать к частоте T1</translation>
    </message>
    <message>
        <source>Write the song&apos;s click again at T1&apos;s rate and link it.</source>
        <translation>Заново записать клик песни с частотой T1 и связать его.</translation>
    </message>
    <message>
        <source>&amp;Fix Clipping</source>
        <translation>&amp;Убрать клиппинг</translation>
    </message>
    <message>
        <source>Lower the song&apos;s T1 until its peaks stay under -1 dBTP.</source>
        <translation>Понизить T1 песни, пока пики не станут ниже -1 dBTP.</translation>
    </message>
    <message>
        <source>Bring to &amp;Playlist Level</source>
        <translation>Привести к &amp;уровню плейлиста</translation>
    </message>
    <message>
        <source>Bring the song&apos;s T1 to its playlist&apos;s median loudness.</source>
        <translation>Привести T1 песни к медианной громкости её плейлиста.</translation>
    </message>
    <message>
        <source>&amp;Copy as Text</source>
        <translation>&amp;Копировать как текст</translation>
    </message>
    <message>
        <source>Drive %1</source>
        <translation>Накопитель %1</translation>
    </message>
    <message>
        <source>Free space: %1 of %2</source>
        <translation>Свободно: %1 из %2</translation>
    </message>
    <message>
        <source>The report is incomplete: %1 files or folders could not be read.</source>
        <translation>Отчёт неполный: не удалось прочитать файлов или папок: %1.</translation>
    </message>
    <message>
        <source>Nothing to report.</source>
        <translation>Сообщить не о чем.</translation>
    </message>
</context>
<context>
    <name>DriveSpare</name>
    <message>
        <source>%1 %2
%3 of %4 MB</source>
        <translation>%1 %2
%3 из %4 МБ</translation>
    </message>
    <message>
        <source>, %1 s left</source>
        <translation>, осталось %1 с</translation>
    </message>
    <message>
        <source>Copy This Drive &amp;To...</source>
        <translation>&amp;Копировать накопитель в...</translation>
    </message>
    <message>
        <source>Makes or brings up to date a spare of this drive on another drive or in a folder</source>
        <translation>Создаёт или обновляет запасную копию накопителя на другом накопителе или в папке</translation>
    </message>
    <message>
        <source>Com&amp;pare With...</source>
        <translation>&amp;Сравнить с...</translation>
    </message>
    <message>
        <source>%1 is this drive, or lies inside it: choose another drive or folder.</source>
        <translation>%1 — это сам накопитель или папка на нём: выберите другой накопитель или папку.</translation>
    </message>
    <message>
        <source>Copy This Drive To</source>
        <translation>Копировать накопитель в</translation>
    </message>
    <message>
        <source>Copy the songs and playlists of %1 to:</source>
        <translation>Копировать песни и плейлисты %1 в:</translation>
    </message>
    <message>
        <source>Comparing</source>
        <translation>Сравнение</translation>
    </message>
    <message>
        <source>Nothing was copied.</source>
        <translation>Ничего не скопировано.</translation>
    </message>
    <message>
        <source>%1 already holds the same songs and files (%2 files): nothing to copy.</source>
        <translation>На %1 уже те же песни и файлы (файлов: %2): копировать нечего.</translation>
    </message>
    <message>
        <source>Copy This Drive</source>
        <translation>Копирование накопителя</translation>
    </message>
    <message>
        <source>Copy to %1?
%2</source>
        <translation>Копировать в %1?
%2</translation>
    </message>
    <message>
        <source>Copying</source>
        <translation>Копирование</translation>
    </message>
    <message>
        <source>To %1:
%2</source>
        <translation>В %1:
%2</translation>
    </message>
    <message>
        <source>Compare With</source>
        <translation>Сравнить с</translation>
    </message>
    <message>
        <source>Compare the songs and playlists of %1 with:</source>
        <translation>Сравнить песни и плейлисты %1 с:</translation>
    </message>
    <message>
        <source>The drives were not compared.</source>
        <translation>Накопители не сравнены.</translation>
    </message>
    <message>
        <source>this drive</source>
        <translation>этот накопитель</translation>
    </message>
</context>
<context>
    <name>DriveTreePanel</name>
    <message>
        <source>This drive has no %1 folder. Prepare This Drive makes the SONGS and PLAYLIST folders the device reads, and a first playlist.</source>
        <translation>На этом накопителе нет папки %1. Подготовить накопитель создаст папки SONGS и PLAYLIST, которые читает устройство, и первый плейлист.</translation>
    </message>
</context>
<context>
    <name>DuplicatePlaylistCommand</name>
    <message>
        <source>Duplicate Playlist %1</source>
        <translation>Дублирование плейлиста %1</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>ADD</source>
        <translation>ДОБАВИТЬ</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ОТМЕНА</translation>
    </message>
</context>
<context>
    <name>FileIcons</name>
    <message>
        <source>Drive</source>
        <translation>Накопитель</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Папка</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Неизвестно</translation>
    </message>
</context>
<context>
    <name>LevelWork</name>
    <message>
        <source>%1 (%2 dB, its peaks to %3 dBTP)</source>
        <translation>%1 (%2 дБ, пики до %3 dBTP)</translation>
    </message>
    <message>
        <source>%1 (%2 dB, to %3 LUFS)</source>
        <translation>%1 (%2 дБ, до %3 LUFS)</translation>
    </message>
    <message>
        <source>Measuring</source>
        <translation>Измерение</translation>
    </message>
    <message>
        <source>it does not clip</source>
        <translation>нет клиппинга</translation>
    </message>
    <message>
        <source>it cannot be measured</source>
        <translation>измерить нельзя</translation>
    </message>
    <message>
        <source>it is at that level already</source>
        <translation>уже на этом уровне</translation>
    </message>
    <message>
        <source>Bring to %1 LUFS</source>
        <translation>Привести к %1 LUFS</translation>
    </message>
    <message>
        <source>Fix Clipping</source>
        <translation>Убрать клиппинг</translation>
    </message>
    <message>
        <source>Nothing to change.</source>
        <translation>Менять нечего.</translation>
    </message>
    <message>
        <source>Rewrite these files in place? Every song that links them plays the new level; Undo puts the old files back.
  </source>
        <translation>Перезаписать эти файлы на месте? Все песни, которые на них ссылаются, будут играть с новым уровнем; Отменить вернёт старые файлы.
  </translation>
    </message>
    <message>
        <source>
Left as they are:
  </source>
        <translation>
Оставлены как есть:
  </translation>
    </message>
    <message>
        <source>The file was not rewritten.</source>
        <translation>Файл не перезаписан.</translation>
    </message>
</context>
<context>
    <name>LinkRename</name>
    <message>
        <source>%1
The drive was left part-way: &quot;%2&quot; has its new name, and songs may still link the old one. The rename is finished when the drive is chosen again.</source>
        <translation>%1
Накопитель остался на полпути: у «%2» новое имя, а песни, возможно, ещё ссылаются на старое. Переименование закончится, когда накопитель выберут снова.</translation>
    </message>
    <message>
        <source>Renaming &quot;%1&quot; to &quot;%2&quot; was cut short last time; it is finished now, and the songs that link it have the new name.</source>
        <translation>Переименование «%1» в «%2» прервалось в прошлый раз; теперь оно закончено, и ссылающиеся песни получили новое имя.</translation>
    </message>
    <message>
        <source>Renaming &quot;%1&quot; to &quot;%2&quot; was cut short last time, and the drive was changed since, so it could not be finished. Songs that still link &quot;%1&quot; are listed by Check Drive.</source>
        <translation>Переименование «%1» в «%2» прервалось в прошлый раз, а накопитель с тех пор изменился, поэтому закончить его нельзя. Песни, которые ещё ссылаются на «%1», покажет Проверить накопитель.</translation>
    </message>
    <message>
        <source>A rename cut short last time could not be finished: its plan on the drive cannot be read. Songs with a broken link are listed by Check Drive.</source>
        <translation>Переименование, прерванное в прошлый раз, закончить не удалось: его план на накопителе не читается. Песни с битыми ссылками покажет Проверить накопитель.</translation>
    </message>
</context>
<context>
    <name>LinkRenameCommand</name>
    <message>
        <source>Rename %1</source>
        <translation>Переименование %1</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>The companion editor for the KVELT VORBLY QV-4: songs, playlists and WAV files on its drive.</source>
        <translation>Редактор-компаньон для KVELT VORBLY QV-4: песни, плейлисты и WAV-файлы на его накопителе.</translation>
    </message>
    <message>
        <source>Drive folders to offer first in the drive box (a drive&apos;s root, or a copy of one kept in a folder).</source>
        <translation>Папки накопителей, которые первыми предлагаются в списке накопителей (корень накопителя или его копия в папке).</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>WAV Player</source>
        <translation>WAV-плеер</translation>
    </message>
    <message>
        <source>QEL Player</source>
        <translation>QEL-плеер</translation>
    </message>
    <message>
        <source>Delete for good?</source>
        <translation>Удалить навсегда?</translation>
    </message>
    <message>
        <source>There is no room on the drive to keep &quot;%1&quot; for Undo.
Delete it for good? This cannot be undone.</source>
        <translation>На накопителе нет места, чтобы сохранить «%1» для отмены.
Удалить навсегда? Это нельзя отменить.</translation>
    </message>
    <message>
        <source>A song links WAV files on the drive only. Copy &quot;%1&quot; onto the drive first (ADD WAV), then link it.</source>
        <translation>Песня ссылается только на WAV-файлы на накопителе. Сначала скопируйте «%1» на накопитель (ДОБАВИТЬ WAV), потом свяжите.</translation>
    </message>
    <message>
        <source>The drive %1 can be unplugged now. To go on with it, choose it again in the drive box.</source>
        <translation>Накопитель %1 теперь можно отключить. Чтобы продолжить работу с ним, выберите его снова в списке накопителей.</translation>
    </message>
    <message>
        <source>Another drive is at %1 now, not the one chosen. To work on it, choose it again in the drive box.</source>
        <translation>По адресу %1 теперь другой накопитель, не выбранный. Чтобы работать с ним, выберите его снова в списке накопителей.</translation>
    </message>
    <message>
        <source>The drive %1 is not connected. Plug it in again to go on.</source>
        <translation>Накопитель %1 не подключён. Подключите его снова, чтобы продолжить.</translation>
    </message>
    <message>
        <source>The drive does not answer.</source>
        <translation>Накопитель не отвечает.</translation>
    </message>
    <message>
        <source>Another editor is changing this drive: it is shown, not changed, until that change is done.</source>
        <translation>Другой редактор меняет этот накопитель: он показан, но не изменяется, пока то изменение не закончится.</translation>
    </message>
    <message>
        <source>Writing to the drive…</source>
        <translation>Запись на накопитель…</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Отменить: %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Отменить</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Повторить: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Повторить</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Open Drive Folder...</source>
        <translation>&amp;Открыть папку накопителя...</translation>
    </message>
    <message>
        <source>Setlist in &amp;Large Type</source>
        <translation>Сет-лист &amp;крупным шрифтом</translation>
    </message>
    <message>
        <source>&amp;Print Setlist...</source>
        <translation>&amp;Печать сет-листа...</translation>
    </message>
    <message>
        <source>&amp;Export Setlist...</source>
        <translation>&amp;Экспорт сет-листа...</translation>
    </message>
    <message>
        <source>Loudness of &amp;Copies</source>
        <translation>&amp;Громкость копий</translation>
    </message>
    <message>
        <source>As Recorded</source>
        <translation>Как записано</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Правка</translation>
    </message>
    <message>
        <source>&amp;Playlist</source>
        <translation>П&amp;лейлист</translation>
    </message>
    <message>
        <source>&amp;Audio</source>
        <translation>&amp;Аудио</translation>
    </message>
    <message>
        <source>&amp;Drive</source>
        <translation>&amp;Накопитель</translation>
    </message>
    <message>
        <source>&amp;Prepare This Drive...</source>
        <translation>П&amp;одготовить накопитель...</translation>
    </message>
    <message>
        <source>Makes the SONGS and PLAYLIST folders the device reads, and a first playlist</source>
        <translation>Создаёт папки SONGS и PLAYLIST, которые читает устройство, и первый плейлист</translation>
    </message>
    <message>
        <source>&amp;Check Drive...</source>
        <translation>Про&amp;верить накопитель...</translation>
    </message>
    <message>
        <source>Safely &amp;Remove</source>
        <translation>Безопасно &amp;извлечь</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>%1
The companion editor for the KVELT VORBLY QV-4.</source>
        <translation>%1
Редактор-компаньон для KVELT VORBLY QV-4.</translation>
    </message>
    <message>
        <source>Open Drive Folder</source>
        <translation>Открыть папку накопителя</translation>
    </message>
    <message>
        <source>First playlist in PLAYLIST:</source>
        <translation>Первый плейлист в PLAYLIST:</translation>
    </message>
    <message>
        <source>Checking the drive</source>
        <translation>Проверка накопителя</translation>
    </message>
    <message>
        <source>%1 of %2 files looked at</source>
        <translation>Просмотрено файлов: %1 из %2</translation>
    </message>
    <message>
        <source>Removing</source>
        <translation>Удаление</translation>
    </message>
    <message>
        <source>The file was not removed.</source>
        <translation>Файл не удалён.</translation>
    </message>
    <message>
        <source>The song file %1 is no longer empty: it was not deleted.</source>
        <translation>Файл песни %1 больше не пуст: он не удалён.</translation>
    </message>
    <message>
        <source>Delete song?</source>
        <translation>Удалить песню?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the empty song file %1?</source>
        <translation>Вы уверены, что хотите удалить пустой файл песни %1?</translation>
    </message>
    <message>
        <source>The song was not deleted.</source>
        <translation>Песня не удалена.</translation>
    </message>
    <message>
        <source>Safely Remove</source>
        <translation>Безопасное извлечение</translation>
    </message>
    <message>
        <source>The drive was not made safe to unplug.</source>
        <translation>Накопитель не подготовлен к безопасному отключению.</translation>
    </message>
    <message>
        <source>Writing everything out to the drive</source>
        <translation>Всё записывается на накопитель</translation>
    </message>
    <message>
        <source>Everything is written to the drive %1.
Eject it the system&apos;s way, then unplug it.</source>
        <translation>Всё записано на накопитель %1.
Извлеките его средствами системы, потом отключите.</translation>
    </message>
    <message>
        <source>Everything is written to the drive %1, but the system did not unmount it:
%2
Close any program that uses it and eject it the system&apos;s way, then unplug it.</source>
        <translation>Всё записано на накопитель %1, но система его не отмонтировала:
%2
Закройте программы, которые его используют, извлеките его средствами системы, потом отключите.</translation>
    </message>
    <message>
        <source>Asking the system to unmount the drive</source>
        <translation>Система отмонтирует накопитель</translation>
    </message>
    <message>
        <source>−14 LUFS (streaming)</source>
        <translation>−14 LUFS (стриминг)</translation>
    </message>
    <message>
        <source>&amp;Language</source>
        <translation>&amp;Язык</translation>
    </message>
    <message>
        <source>As the System</source>
        <translation>Как в системе</translation>
    </message>
    <message>
        <source>The editor speaks %1 from its next start.</source>
        <translation>Язык редактора — %1, со следующего запуска.</translation>
    </message>
</context>
<context>
    <name>MakeClickDialog</name>
    <message>
        <source>Make Click</source>
        <translation>Сделать клик</translation>
    </message>
    <message>
        <source> BPM</source>
        <translation> BPM</translation>
    </message>
    <message>
        <source>&amp;Tap</source>
        <translation>&amp;Отстучать</translation>
    </message>
    <message>
        <source>Tap along with the song: the tempo follows your last taps.</source>
        <translation>Отстучите вместе с песней: темп следует за последними ударами.</translation>
    </message>
    <message>
        <source>&amp;Detect</source>
        <translation>&amp;Определить</translation>
    </message>
    <message>
        <source>Find the song&apos;s tempo and beats in its sound.</source>
        <translation>Найти темп и доли песни по её звуку.</translation>
    </message>
    <message>
        <source>From the song:</source>
        <translation>По песне:</translation>
    </message>
    <message>
        <source>Follow the beats found (for a song whose tempo drifts)</source>
        <translation>Следовать найденным долям (для песни с плавающим темпом)</translation>
    </message>
    <message>
        <source>From the MIDI file</source>
        <translation>По MIDI-файлу</translation>
    </message>
    <message>
        <source>Looking for the song&apos;s MIDI file...</source>
        <translation>Ищется MIDI-файл песни...</translation>
    </message>
    <message>
        <source>MIDI &amp;File...</source>
        <translation>MIDI-&amp;файл...</translation>
    </message>
    <message>
        <source>&amp;Align to the Sound</source>
        <translation>&amp;Выровнять по звуку</translation>
    </message>
    <message>
        <source>Find where the MIDI file starts in the song: its notes matched to the song&apos;s onsets. The place found can still be changed.</source>
        <translation>Найти, где MIDI-файл начинается в песне: его ноты сопоставляются с атаками песни. Найденное место можно изменить.</translation>
    </message>
    <message>
        <source>MIDI file:</source>
        <translation>MIDI-файл:</translation>
    </message>
    <message>
        <source> ms</source>
        <translation> мс</translation>
    </message>
    <message>
        <source>Up and Down move it by 1 ms, Page Up and Page Down by 10 ms.</source>
        <translation>Вверх и Вниз сдвигают на 1 мс, Page Up и Page Down — на 10 мс.</translation>
    </message>
    <message>
        <source>At the first beat found</source>
        <translation>На первой найденной доле</translation>
    </message>
    <message>
        <source>First beat at:</source>
        <translation>Первая доля на:</translation>
    </message>
    <message>
        <source> bars</source>
        <translation> такт.</translation>
    </message>
    <message>
        <source>Clicks before the first beat, where the song has room for them.</source>
        <translation>Клики до первой доли, где в песне для них есть место.</translation>
    </message>
    <message>
        <source>Accent the first beat of each bar</source>
        <translation>Акцент на первой доле каждого такта</translation>
    </message>
    <message>
        <source> dB</source>
        <translation> дБ</translation>
    </message>
    <message>
        <source>&amp;Folder...</source>
        <translation>&amp;Папка...</translation>
    </message>
    <message>
        <source>Saved as:</source>
        <translation>Сохраняется как:</translation>
    </message>
    <message>
        <source>&amp;Play</source>
        <translation>&amp;Играть</translation>
    </message>
    <message>
        <source>Play the song with this click.</source>
        <translation>Сыграть песню с этим кликом.</translation>
    </message>
    <message>
        <source>&amp;Make Click</source>
        <translation>&amp;Сделать клик</translation>
    </message>
    <message>
        <source>T1, with the clicks to be made: drag the first beat to move it; the wheel or + and − zoom in and out, 0 shows the whole song</source>
        <translation>T1 с будущими кликами: перетащите первую долю, чтобы сдвинуть её; колесо или + и − меняют масштаб, 0 показывает всю песню</translation>
    </message>
    <message>
        <source>None beside T1 under its name.</source>
        <translation>Рядом с T1 под его именем нет.</translation>
    </message>
    <message>
        <source>%1 cannot be used: %2</source>
        <translation>%1 нельзя использовать: %2</translation>
    </message>
    <message>
        <source> Its start is put at &quot;First beat at&quot;.</source>
        <translation> Её начало стоит на «Первая доля на».</translation>
    </message>
    <message>
        <source> Listening for where it starts in the song...</source>
        <translation> Слушаем, где он начинается в песне...</translation>
    </message>
    <message>
        <source>Its notes match nothing in the song&apos;s sound: its start is left where it was.</source>
        <translation>Его ноты ни с чем не совпадают в звуке песни: начало оставлено где было.</translation>
    </message>
    <message>
        <source>T1 cannot be read: %1.</source>
        <translation>T1 не читается: %1.</translation>
    </message>
    <message>
        <source> Its start was found %1 ms into the song; change it below if need be.</source>
        <translation> Его начало найдено на %1 мс от начала песни; при необходимости измените ниже.</translation>
    </message>
    <message>
        <source>The Song&apos;s MIDI File</source>
        <translation>MIDI-файл песни</translation>
    </message>
    <message>
        <source>MIDI files (*.mid *.midi *.MID *.MIDI)</source>
        <translation>MIDI-файлы (*.mid *.midi *.MID *.MIDI)</translation>
    </message>
    <message>
        <source>Reading %1...</source>
        <translation>Читается %1...</translation>
    </message>
    <message>
        <source>Folder for the Click</source>
        <translation>Папка для клика</translation>
    </message>
    <message>
        <source>Choose a folder in %1.</source>
        <translation>Выберите папку в %1.</translation>
    </message>
    <message>
        <source>Tap again...</source>
        <translation>Стучите ещё...</translation>
    </message>
    <message>
        <source>%1 BPM from %2 taps</source>
        <translation>%1 BPM по ударам: %2</translation>
    </message>
    <message>
        <source>Listening to the song...</source>
        <translation>Слушаем песню...</translation>
    </message>
    <message>
        <source>No steady beat: T1 is shorter than four seconds.</source>
        <translation>Нет ровного ритма: T1 короче четырёх секунд.</translation>
    </message>
    <message>
        <source>No steady beat was found in this song.</source>
        <translation>В этой песне не найден ровный ритм.</translation>
    </message>
    <message>
        <source>%1 or %2 BPM (%3% sure of %1), %4 beats</source>
        <translation>%1 или %2 BPM (уверенность в %1: %3%), долей: %4</translation>
    </message>
    <message>
        <source>Use %1 BPM</source>
        <translation>Взять %1 BPM</translation>
    </message>
    <message>
        <source>%1 BPM, %2% sure, %3 beats</source>
        <translation>%1 BPM, уверенность %2%, долей: %3</translation>
    </message>
    <message>
        <source> bar</source>
        <translation> такт</translation>
    </message>
    <message>
        <source>No room before the first beat</source>
        <translation>До первой доли места нет</translation>
    </message>
    <message>
        <source>1 click before the first beat</source>
        <translation>1 клик до первой доли</translation>
    </message>
    <message>
        <source>%1 clicks before the first beat</source>
        <translation>Кликов до первой доли: %1</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Стоп</translation>
    </message>
    <message>
        <source>Tempo:</source>
        <translation>Темп:</translation>
    </message>
    <message>
        <source>Meter:</source>
        <translation>Размер:</translation>
    </message>
    <message>
        <source>Count-in:</source>
        <translation>Отсчёт:</translation>
    </message>
    <message>
        <source>Level:</source>
        <translation>Уровень:</translation>
    </message>
    <message>
        <source>Sound:</source>
        <translation>Звук:</translation>
    </message>
</context>
<context>
    <name>MidiTempoMap</name>
    <message>
        <source>The MIDI file is damaged: its events cannot be read.</source>
        <translation>MIDI-файл повреждён: его события не читаются.</translation>
    </message>
    <message>
        <source>The file is missing.</source>
        <translation>Файла нет.</translation>
    </message>
    <message>
        <source>It is not a regular file.</source>
        <translation>Это не обычный файл.</translation>
    </message>
    <message>
        <source>The MIDI file is too large (over 16 MB) for a song.</source>
        <translation>MIDI-файл слишком велик для песни (больше 16 МБ).</translation>
    </message>
    <message>
        <source>It is not a MIDI file.</source>
        <translation>Это не MIDI-файл.</translation>
    </message>
    <message>
        <source>It is a type 2 MIDI file (separate patterns), which has no one tempo map.</source>
        <translation>Это MIDI-файл типа 2 (отдельные паттерны), у него нет единой карты темпа.</translation>
    </message>
    <message>
        <source>It is a MIDI file of a type this program does not know.</source>
        <translation>Это MIDI-файл неизвестного программе типа.</translation>
    </message>
    <message>
        <source>The MIDI file is cut short.</source>
        <translation>MIDI-файл обрезан.</translation>
    </message>
    <message>
        <source>The MIDI file holds no tracks.</source>
        <translation>В MIDI-файле нет дорожек.</translation>
    </message>
    <message>
        <source>%1 BPM, %2/%3</source>
        <translation>%1 BPM, %2/%3</translation>
    </message>
    <message>
        <source>, %1 tempo change</source>
        <translation>, смен темпа: %1</translation>
    </message>
    <message>
        <source>, %1 tempo changes</source>
        <translation>, смен темпа: %1</translation>
    </message>
    <message>
        <source>, %1 meter change</source>
        <translation>, смен размера: %1</translation>
    </message>
    <message>
        <source>, %1 meter changes</source>
        <translation>, смен размера: %1</translation>
    </message>
</context>
<context>
    <name>NamePlan</name>
    <message>
        <source>&quot;%1&quot; has no name on the drive: type one, or leave it out.</source>
        <translation>У «%1» нет имени на накопителе: введите его или пропустите файл.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be named &quot;%2&quot;: %3.</source>
        <translation>«%1» не может называться «%2»: %3.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; becomes a WAV file: its name must end in .wav.</source>
        <translation>«%1» станет WAV-файлом: имя должно оканчиваться на .wav.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; and &quot;%2&quot; would both be &quot;%3&quot; on the drive.</source>
        <translation>«%1» и «%2» оба назывались бы на накопителе «%3».</translation>
    </message>
</context>
<context>
    <name>NamePlanDialog</name>
    <message>
        <source>Nothing of its name can be read by the device: type a name</source>
        <translation>Устройство не может прочитать ничего из имени: введите имя</translation>
    </message>
    <message>
        <source>Another file of this batch has its name</source>
        <translation>У другого файла этой партии такое же имя</translation>
    </message>
    <message>
        <source>The device cannot read some of its letters</source>
        <translation>Устройство не читает некоторые буквы</translation>
    </message>
    <message>
        <source>These files will be copied under the names below: change any name, or clear a file&apos;s box to leave it out.</source>
        <translation>Эти файлы будут скопированы под именами ниже: измените любое имя или очистите поле файла, чтобы пропустить его.</translation>
    </message>
    <message>
        <source>The device reads only Latin letters, digits and signs other than &lt;&gt;:&quot;|?* in names. </source>
        <translation>Устройство читает в именах только латинские буквы, цифры и знаки, кроме &lt;&gt;:&quot;|?*. </translation>
    </message>
    <message>
        <source>Some files of this batch would take the same name on the drive. </source>
        <translation>Некоторые файлы этой партии получили бы на накопителе одно имя. </translation>
    </message>
    <message>
        <source>Names on the drive</source>
        <translation>Имена на накопителе</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>Name on the drive</source>
        <translation>Имя на накопителе</translation>
    </message>
    <message>
        <source>Why</source>
        <translation>Почему</translation>
    </message>
    <message>
        <source>Named by you</source>
        <translation>Назван вами</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Копировать</translation>
    </message>
</context>
<context>
    <name>NameRules</name>
    <message>
        <source>a name cannot hold / or \</source>
        <translation>имя не может содержать / или \</translation>
    </message>
    <message>
        <source>%1 is the name of a device on Windows, which no file may take</source>
        <translation>%1 — имя устройства в Windows, его не может носить ни один файл</translation>
    </message>
    <message>
        <source>the device reads only Latin letters, digits and signs other than &lt;&gt;:&quot;|?*</source>
        <translation>устройство читает только латинские буквы, цифры и знаки, кроме &lt;&gt;:&quot;|?*</translation>
    </message>
    <message>
        <source>a name may not begin or end with a space or end with a dot</source>
        <translation>имя не может начинаться или кончаться пробелом или кончаться точкой</translation>
    </message>
    <message>
        <source>it needs a name before its ending</source>
        <translation>перед расширением нужно имя</translation>
    </message>
</context>
<context>
    <name>OperationResult</name>
    <message>
        <source>The drive is full.</source>
        <translation>Накопитель заполнен.</translation>
    </message>
    <message>
        <source>The drive is read-only.</source>
        <translation>Накопитель только для чтения.</translation>
    </message>
    <message>
        <source>The drive is no longer connected.</source>
        <translation>Накопитель больше не подключён.</translation>
    </message>
    <message>
        <source>Another drive is there now, not the one this was meant for: nothing was written to it.</source>
        <translation>Там теперь другой накопитель, не тот, для которого это предназначалось: на него ничего не записано.</translation>
    </message>
    <message>
        <source>The drive does not answer.</source>
        <translation>Накопитель не отвечает.</translation>
    </message>
    <message>
        <source>Something of that name is already there.</source>
        <translation>Что-то с таким именем там уже есть.</translation>
    </message>
    <message>
        <source>It is not there any more.</source>
        <translation>Этого там больше нет.</translation>
    </message>
    <message>
        <source>It is not a file.</source>
        <translation>Это не файл.</translation>
    </message>
    <message>
        <source>It leads off the drive.</source>
        <translation>Это ведёт за пределы накопителя.</translation>
    </message>
    <message>
        <source>The name is not allowed.</source>
        <translation>Такое имя недопустимо.</translation>
    </message>
    <message>
        <source>It was cancelled.</source>
        <translation>Это отменено.</translation>
    </message>
    <message>
        <source>It was changed since by something else, so it was left as it is.</source>
        <translation>С тех пор это изменило что-то другое, поэтому оставлено как есть.</translation>
    </message>
    <message>
        <source>Another editor is changing this drive right now, so nothing was changed. Try again once it is done.</source>
        <translation>Другой редактор сейчас меняет этот накопитель, поэтому ничего не изменено. Попробуйте снова, когда он закончит.</translation>
    </message>
    <message>
        <source>The system did not say why.</source>
        <translation>Система не сообщила причину.</translation>
    </message>
</context>
<context>
    <name>OtherDriveDialog</name>
    <message>
        <source>Folder on This Computer...</source>
        <translation>Папка на этом компьютере...</translation>
    </message>
    <message>
        <source>
No other drive is connected: choose a folder on this computer.</source>
        <translation>
Других накопителей не подключено: выберите папку на этом компьютере.</translation>
    </message>
</context>
<context>
    <name>PlaceSongsCommand</name>
    <message>
        <source>Copy Songs</source>
        <translation>Копирование песен</translation>
    </message>
    <message>
        <source>Move Songs</source>
        <translation>Перемещение песен</translation>
    </message>
</context>
<context>
    <name>PlayBackTrack</name>
    <message>
        <source>Play Next</source>
        <translation>Играть дальше</translation>
    </message>
    <message>
        <source>add link</source>
        <translation>связать</translation>
    </message>
    <message>
        <source>T1 Playback Track</source>
        <translation>T1 Основная дорожка</translation>
    </message>
</context>
<context>
    <name>PlayThrough</name>
    <message>
        <source>it cannot be read</source>
        <translation>она не читается</translation>
    </message>
    <message>
        <source>it has no T1</source>
        <translation>у неё нет T1</translation>
    </message>
    <message>
        <source> was passed over: </source>
        <translation> пропущена: </translation>
    </message>
    <message>
        <source>Now: %1, %2 of %3</source>
        <translation>Сейчас: %1, %2 из %3</translation>
    </message>
    <message>
        <source> — last song</source>
        <translation> — последняя песня</translation>
    </message>
    <message>
        <source> — next: </source>
        <translation> — дальше: </translation>
    </message>
    <message>
        <source>Passed over, as it cannot play: </source>
        <translation>Пропущено, так как не играет: </translation>
    </message>
</context>
<context>
    <name>Player</name>
    <message>
        <source>Waiting for the drive…</source>
        <translation>Ждём накопитель…</translation>
    </message>
    <message>
        <source>T1 Playback Track</source>
        <translation>T1 Основная дорожка</translation>
    </message>
    <message>
        <source>Play</source>
        <translation>Играть</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Стоп</translation>
    </message>
    <message>
        <source>Wrong qel-file</source>
        <translation>Неверный QEL-файл</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <source>sec</source>
        <translation>с</translation>
    </message>
</context>
<context>
    <name>PlaylistModel</name>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>Length</source>
        <translation>Длина</translation>
    </message>
    <message>
        <source>Play Next</source>
        <translation>Играть дальше</translation>
    </message>
    <message>
        <source>Loudness</source>
        <translation>Громкость</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>True peak %1 dBTP%2</source>
        <translation>Истинный пик %1 dBTP%2</translation>
    </message>
    <message>
        <source>: it clips</source>
        <translation>: клиппинг</translation>
    </message>
</context>
<context>
    <name>PlaylistOrder</name>
    <message>
        <source>The playlist has changed on the drive.</source>
        <translation>Плейлист изменился на накопителе.</translation>
    </message>
</context>
<context>
    <name>PlaylistPanel</name>
    <message>
        <source>ADD PLAYLIST</source>
        <translation>НОВЫЙ ПЛЕЙЛИСТ</translation>
    </message>
    <message>
        <source>ADD SONG</source>
        <translation>НОВАЯ ПЕСНЯ</translation>
    </message>
    <message>
        <source>CHECK ALL</source>
        <translation>ПРОВЕРИТЬ ВСЁ</translation>
    </message>
    <message>
        <source>No playlists yet: Add Playlist makes one; then drop WAV files on it, or use Add Songs from WAV Files.</source>
        <translation>Плейлистов пока нет: Добавить плейлист создаст его; потом перетащите на него WAV-файлы или используйте Песни из WAV-файлов.</translation>
    </message>
    <message>
        <source>Add file</source>
        <translation>Добавить файл</translation>
    </message>
    <message>
        <source>New song in %1:</source>
        <translation>Новая песня в %1:</translation>
    </message>
    <message>
        <source>New playlist in PLAYLIST:</source>
        <translation>Новый плейлист в PLAYLIST:</translation>
    </message>
    <message>
        <source>Delete playlist?</source>
        <translation>Удалить плейлист?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the playlist?</source>
        <translation>Вы уверены, что хотите удалить плейлист?</translation>
    </message>
    <message>
        <source>The playlist was not deleted.</source>
        <translation>Плейлист не удалён.</translation>
    </message>
    <message>
        <source>Delete song?</source>
        <translation>Удалить песню?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete the song?</source>
        <translation>Вы уверены, что хотите удалить песню?</translation>
    </message>
    <message>
        <source>The song was not deleted.</source>
        <translation>Песня не удалена.</translation>
    </message>
    <message>
        <source>Checking the songs</source>
        <translation>Проверка песен</translation>
    </message>
    <message>
        <source>%1 of %2 files checked</source>
        <translation>Проверено файлов: %1 из %2</translation>
    </message>
    <message>
        <source>Play from Here</source>
        <translation>Играть отсюда</translation>
    </message>
    <message>
        <source>Add Playlist...</source>
        <translation>Добавить плейлист...</translation>
    </message>
    <message>
        <source>Add Song...</source>
        <translation>Добавить песню...</translation>
    </message>
    <message>
        <source>Add Songs from WAV Files...</source>
        <translation>Песни из WAV-файлов...</translation>
    </message>
    <message>
        <source>Rename Playlist...</source>
        <translation>Переименовать плейлист...</translation>
    </message>
    <message>
        <source>Duplicate Playlist</source>
        <translation>Дублировать плейлист</translation>
    </message>
    <message>
        <source>Move Up</source>
        <translation>Вверх</translation>
    </message>
    <message>
        <source>Move Down</source>
        <translation>Вниз</translation>
    </message>
    <message>
        <source>Close Gaps</source>
        <translation>Убрать пропуски</translation>
    </message>
    <message>
        <source>Clear T2 Link</source>
        <translation>Убрать ссылку T2</translation>
    </message>
    <message>
        <source>Clear Both Links</source>
        <translation>Убрать обе ссылки</translation>
    </message>
    <message>
        <source>Make Click...</source>
        <translation>Сделать клик...</translation>
    </message>
    <message>
        <source>Match T1&apos;s Rate</source>
        <translation>Подогнать к частоте T1</translation>
    </message>
    <message>
        <source>Bring to Loudness</source>
        <translation>Привести к громкости</translation>
    </message>
    <message>
        <source>Fix Clipping</source>
        <translation>Убрать клиппинг</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Show in File Manager</source>
        <translation>Показать в файловом менеджере</translation>
    </message>
    <message>
        <source>Add Songs from WAV Files</source>
        <translation>Песни из WAV-файлов</translation>
    </message>
    <message>
        <source>WAV files (*.wav *.WAV)</source>
        <translation>WAV-файлы (*.wav *.WAV)</translation>
    </message>
    <message>
        <source>A song links WAV files on the drive only. Copy these onto the drive first (ADD WAV), then make their songs:
  %1</source>
        <translation>Песня ссылается только на WAV-файлы на накопителе. Сначала скопируйте эти файлы на накопитель (ДОБАВИТЬ WAV), потом создайте их песни:
  %1</translation>
    </message>
    <message>
        <source>Choose a playlist first: its setlist is printed or exported.</source>
        <translation>Сначала выберите плейлист: печатается или экспортируется его сет-лист.</translation>
    </message>
    <message>
        <source>The setlist was not read.</source>
        <translation>Сет-лист не прочитан.</translation>
    </message>
    <message>
        <source>A setlist is not saved in SONGS or PLAYLIST: there it would be taken for a song, or take the place of a file a song plays. Choose a folder outside them.</source>
        <translation>Сет-лист не сохраняется в SONGS или PLAYLIST: там его примут за песню или он займёт место файла, который играет песня. Выберите папку вне их.</translation>
    </message>
    <message>
        <source>Save on the drive?</source>
        <translation>Сохранить на накопителе?</translation>
    </message>
    <message>
        <source>Save the setlist on the drive %1, beside its SONGS and PLAYLIST folders?</source>
        <translation>Сохранить сет-лист на накопителе %1, рядом с его папками SONGS и PLAYLIST?</translation>
    </message>
    <message>
        <source>The setlist was not saved: %1 cannot be written.</source>
        <translation>Сет-лист не сохранён: %1 не записывается.</translation>
    </message>
    <message>
        <source>Setlist</source>
        <translation>Сет-лист</translation>
    </message>
    <message>
        <source>Export Setlist</source>
        <translation>Экспорт сет-листа</translation>
    </message>
    <message>
        <source>PDF (*.pdf);;Plain text (*.txt);;CSV (*.csv)</source>
        <translation>PDF (*.pdf);;Простой текст (*.txt);;CSV (*.csv)</translation>
    </message>
    <message>
        <source>Print Setlist</source>
        <translation>Печать сет-листа</translation>
    </message>
    <message>
        <source>Rename Playlist</source>
        <translation>Переименование плейлиста</translation>
    </message>
    <message>
        <source>Wrong folder name. Action canceled</source>
        <translation>Неверное имя папки. Действие отменено</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>УДАЛИТЬ</translation>
    </message>
    <message>
        <source>RENAME</source>
        <translation>ПЕРЕИМЕНОВАТЬ</translation>
    </message>
</context>
<context>
    <name>Rehearsal</name>
    <message>
        <source>Play from Here</source>
        <translation>Играть отсюда</translation>
    </message>
    <message>
        <source>Plays the playlist from the song chosen on (Enter)</source>
        <translation>Играет плейлист с выбранной песни (Enter)</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Назад</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Дальше</translation>
    </message>
    <message>
        <source>Nothing here can play. </source>
        <translation>Здесь нечего играть. </translation>
    </message>
    <message>
        <source>End of the playlist. </source>
        <translation>Конец плейлиста. </translation>
    </message>
    <message>
        <source>its WAV file is gone</source>
        <translation>её WAV-файла нет</translation>
    </message>
    <message>
        <source>its WAV file cannot be played</source>
        <translation>её WAV-файл не воспроизводится</translation>
    </message>
    <message>
        <source>Next: %1. Space or Play goes on.</source>
        <translation>Дальше: %1. Пробел или Играть — продолжить.</translation>
    </message>
</context>
<context>
    <name>Setlist</name>
    <message>
        <source>no songs yet</source>
        <translation>песен пока нет</translation>
    </message>
    <message>
        <source>(no T1)</source>
        <translation>(нет T1)</translation>
    </message>
    <message>
        <source>No.  %1  Length  Play Next
</source>
        <translation>№    %1  Длина   Играть дальше
</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <source>1 song, %1</source>
        <translation>1 песня, %1</translation>
    </message>
    <message>
        <source>%1 songs, %2</source>
        <translation>песен: %1, %2</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>да</translation>
    </message>
</context>
<context>
    <name>SetlistPrint</name>
    <message>
        <source>&amp;rarr; next</source>
        <translation>&amp;rarr; дальше</translation>
    </message>
</context>
<context>
    <name>SongEditor</name>
    <message>
        <source>Only song files (.qel) are saved; this file was left as it is.</source>
        <translation>Сохраняются только файлы песен (.qel); этот файл оставлен как есть.</translation>
    </message>
    <message>
        <source>The link was not saved: a song file cannot hold %1 in a path. Rename the file or its folder and link it again.</source>
        <translation>Ссылка не сохранена: файл песни не может хранить %1 в пути. Переименуйте файл или его папку и свяжите снова.</translation>
    </message>
    <message>
        <source>The song file was changed on the drive after it was shown, so nothing was saved. It is shown as it is now; make your change again.</source>
        <translation>Файл песни изменился на накопителе после показа, поэтому ничего не сохранено. Он показан таким, какой он сейчас; внесите изменение снова.</translation>
    </message>
    <message>
        <source>The song was not saved.</source>
        <translation>Песня не сохранена.</translation>
    </message>
    <message>
        <source>Change %1</source>
        <translation>Изменение %1</translation>
    </message>
</context>
<context>
    <name>SongFile</name>
    <message>
        <source>The song file is read-only</source>
        <translation>Файл песни только для чтения</translation>
    </message>
</context>
<context>
    <name>SongSummary</name>
    <message>
        <source>the link names a folder.</source>
        <translation>ссылка указывает на папку.</translation>
    </message>
    <message>
        <source>the file cannot be read.</source>
        <translation>файл не читается.</translation>
    </message>
    <message>
        <source>the file is missing.</source>
        <translation>файла нет.</translation>
    </message>
    <message>
        <source>the file is not a WAV file.</source>
        <translation>файл не WAV.</translation>
    </message>
    <message>
        <source>the file cannot be decoded.</source>
        <translation>файл не декодируется.</translation>
    </message>
</context>
<context>
    <name>SoundAnalysis</name>
    <message>
        <source>too short to measure</source>
        <translation>слишком коротко для измерения</translation>
    </message>
    <message>
        <source> LUFS</source>
        <translation> LUFS</translation>
    </message>
    <message>
        <source>silent</source>
        <translation>тишина</translation>
    </message>
</context>
<context>
    <name>TempoDetector</name>
    <message>
        <source>the file is missing</source>
        <translation>файла нет</translation>
    </message>
    <message>
        <source>it is not a sound file</source>
        <translation>это не звуковой файл</translation>
    </message>
    <message>
        <source>it is shorter than four seconds</source>
        <translation>он короче четырёх секунд</translation>
    </message>
    <message>
        <source>no steady beat found</source>
        <translation>ровный ритм не найден</translation>
    </message>
</context>
<context>
    <name>TrashCommand</name>
    <message>
        <source>Delete %1</source>
        <translation>Удаление %1</translation>
    </message>
</context>
<context>
    <name>VorblyCli</name>
    <message>
        <source>The drive&apos;s folder (its root).</source>
        <translation>Папка накопителя (его корень).</translation>
    </message>
    <message>
        <source>Writes the report as JSON.</source>
        <translation>Выводит отчёт в JSON.</translation>
    </message>
    <message>
        <source>Checks a drive: broken links, tracks that do not match, files that cannot play, numbering, loudness, leftovers.
Exit: 0 nothing found, 1 problems found, 2 the drive could not be read.</source>
        <translation>Проверяет накопитель: битые ссылки, несовпадающие дорожки, невоспроизводимые файлы, нумерацию, громкость, остатки.
Код выхода: 0 ничего не найдено, 1 найдены проблемы, 2 накопитель не прочитан.</translation>
    </message>
    <message>
        <source>report takes one drive folder; see vorbly-cli report --help
</source>
        <translation>report принимает одну папку накопителя; см. vorbly-cli report --help
</translation>
    </message>
    <message>
        <source>Cannot read the drive %1: it is no folder.
</source>
        <translation>Не удаётся прочитать накопитель %1: это не папка.
</translation>
    </message>
    <message>
        <source>The playlist&apos;s name, as in PLAYLIST/.</source>
        <translation>Имя плейлиста, как в PLAYLIST/.</translation>
    </message>
    <message>
        <source>Comma-separated values: number, title, length, Play Next.</source>
        <translation>Значения через запятую: номер, название, длина, Играть дальше.</translation>
    </message>
    <message>
        <source>Writes the setlist as JSON.</source>
        <translation>Выводит сет-лист в JSON.</translation>
    </message>
    <message>
        <source>Prints a playlist as a setlist, with its total running time.</source>
        <translation>Выводит плейлист как сет-лист с общей длительностью.</translation>
    </message>
    <message>
        <source>setlist takes a drive folder and a playlist; see vorbly-cli setlist --help
</source>
        <translation>setlist принимает папку накопителя и плейлист; см. vorbly-cli setlist --help
</translation>
    </message>
    <message>
        <source>No playlist %1 on %2.
</source>
        <translation>Нет плейлиста %1 на %2.
</translation>
    </message>
    <message>
        <source>Cannot read %1: its name is not UTF-8 text, and cannot be opened from it; rename it.
</source>
        <translation>Не удаётся прочитать %1: имя не в UTF-8, и по нему файл не открыть; переименуйте его.
</translation>
    </message>
    <message>
        <source>Cannot read %1: %2.
</source>
        <translation>Не удаётся прочитать %1: %2.
</translation>
    </message>
    <message>
        <source>No steady beat found in %1: %2.
</source>
        <translation>В %1 не найден ровный ритм: %2.
</translation>
    </message>
    <message>
        <source>No steady beat found in %1.
</source>
        <translation>В %1 не найден ровный ритм.
</translation>
    </message>
    <message>
        <source>Clicks per minute, in the counted unit (to 0.01).</source>
        <translation>Кликов в минуту в счётной доле (с точностью 0,01).</translation>
    </message>
    <message>
        <source>Beats per bar over the counted unit: 4/4, 3/4, 6/8 (counted in eighths).</source>
        <translation>Долей в такте на счётную долю: 4/4, 3/4, 6/8 (счёт восьмыми).</translation>
    </message>
    <message>
        <source>Where the first beat falls, in milliseconds.</source>
        <translation>Где первая доля, в миллисекундах.</translation>
    </message>
    <message>
        <source>Bars of clicks before the first beat, where there is room.</source>
        <translation>Такты кликов до первой доли, где есть место.</translation>
    </message>
    <message>
        <source>Every click alike (no accent on the bar&apos;s first beat).</source>
        <translation>Все клики одинаковы (без акцента на первой доле такта).</translation>
    </message>
    <message>
        <source>wood, beep or tick.</source>
        <translation>wood, beep или tick.</translation>
    </message>
    <message>
        <source>The accented click&apos;s peak, dBFS.</source>
        <translation>Пик акцентного клика, dBFS.</translation>
    </message>
    <message>
        <source>The song&apos;s T1: the click takes its rate and its length to the frame.</source>
        <translation>T1 песни: клик берёт его частоту и длину с точностью до кадра.</translation>
    </message>
    <message>
        <source>The song&apos;s T1: its tempo and beats found in its sound and followed (a tempo that drifts too); its rate and length taken.</source>
        <translation>T1 песни: темп и доли находятся по звуку и отслеживаются (и плавающий темп тоже); частота и длина берутся из него.</translation>
    </message>
    <message>
        <source>The song&apos;s MIDI file: a click on each of its beats, its tempo and meter changes followed, its bars accented; --offset-ms is where its start falls in the sound (--offset-ms=-250: a quarter second before it).</source>
        <translation>MIDI-файл песни: клик на каждой его доле, смены темпа и размера учитываются, такты акцентируются; --offset-ms — где его начало в звуке (--offset-ms=-250: за четверть секунды до него).</translation>
    </message>
    <message>
        <source>With --midi and --like: where the MIDI file starts is found in T1&apos;s sound (its notes matched to the sound&apos;s onsets).</source>
        <translation>С --midi и --like: начало MIDI-файла ищется в звуке T1 (его ноты сопоставляются с атаками звука).</translation>
    </message>
    <message>
        <source>The rate, without --like.</source>
        <translation>Частота, без --like.</translation>
    </message>
    <message>
        <source>The length, without --like.</source>
        <translation>Длина, без --like.</translation>
    </message>
    <message>
        <source>The click track to write (mono, 16-bit WAV).</source>
        <translation>Записываемая дорожка клика (моно, 16-битный WAV).</translation>
    </message>
    <message>
        <source>Makes a click track: mono, 16-bit, at the song&apos;s rate and length.</source>
        <translation>Делает дорожку клика: моно, 16 бит, с частотой и длиной песни.</translation>
    </message>
    <message>
        <source>Cannot read %1: %2
</source>
        <translation>Не удаётся прочитать %1: %2
</translation>
    </message>
    <message>
        <source>--bpm needs a tempo, such as 120 or 97.25
</source>
        <translation>--bpm требует темп, например 120 или 97.25
</translation>
    </message>
    <message>
        <source>--meter takes beats over a unit, such as 4/4 or 6/8
</source>
        <translation>--meter принимает доли на единицу, например 4/4 или 6/8
</translation>
    </message>
    <message>
        <source>--offset-ms takes a number of milliseconds (below 0: the MIDI file starts before the sound), --count-in one of 0 or more
</source>
        <translation>--offset-ms принимает число миллисекунд (меньше 0: MIDI-файл начинается раньше звука), --count-in — число от 0
</translation>
    </message>
    <message>
        <source>--offset-ms and --count-in take numbers of 0 or more
</source>
        <translation>--offset-ms и --count-in принимают числа от 0
</translation>
    </message>
    <message>
        <source>--level-db takes a level in dBFS, such as -3
</source>
        <translation>--level-db принимает уровень в dBFS, например -3
</translation>
    </message>
    <message>
        <source>-o names the click track to write
</source>
        <translation>-o задаёт записываемую дорожку клика
</translation>
    </message>
    <message>
        <source>Cannot read %1 as a sound file.
</source>
        <translation>Не удаётся прочитать %1 как звуковой файл.
</translation>
    </message>
    <message>
        <source>Give --like T1.wav, or --rate and --seconds
</source>
        <translation>Укажите --like T1.wav или --rate и --seconds
</translation>
    </message>
    <message>
        <source>--seconds: a WAV file holds at most %1 seconds at %2 Hz
</source>
        <translation>--seconds: WAV-файл вмещает не больше %1 секунд при %2 Гц
</translation>
    </message>
    <message>
        <source>The click would be longer than a WAV file can hold.
</source>
        <translation>Клик был бы длиннее, чем вмещает WAV-файл.
</translation>
    </message>
    <message>
        <source>--align finds the MIDI file&apos;s start in T1: give --like T1.wav
</source>
        <translation>--align ищет начало MIDI-файла в T1: укажите --like T1.wav
</translation>
    </message>
    <message>
        <source>The MIDI file&apos;s notes match nothing in the sound of %1.
</source>
        <translation>Ноты MIDI-файла ни с чем не совпадают в звуке %1.
</translation>
    </message>
    <message>
        <source>, its start found %1 ms into T1</source>
        <translation>, его начало найдено на %1 мс в T1</translation>
    </message>
    <message>
        <source>Not enough memory to make a click this long.
</source>
        <translation>Не хватает памяти для такого длинного клика.
</translation>
    </message>
    <message>
        <source>The click was not written: %1: %2
</source>
        <translation>Клик не записан: %1: %2
</translation>
    </message>
    <message>
        <source>From %1: %2%3, %4 clicks on its beats, %5 frames at %6 Hz: %7
</source>
        <translation>По %1: %2%3, кликов на его долях: %4, кадров: %5 при %6 Гц: %7
</translation>
    </message>
    <message>
        <source>%1 BPM found, %2, %3 clicks on its beats, %4 frames at %5 Hz: %6
</source>
        <translation>Найдено %1 BPM, %2, кликов на долях: %3, кадров: %4 при %5 Гц: %6
</translation>
    </message>
    <message>
        <source>%1 BPM, %2, %3 clicks, %4 frames at %5 Hz: %6
</source>
        <translation>%1 BPM, %2, кликов: %3, кадров: %4 при %5 Гц: %6
</translation>
    </message>
    <message>
        <source>  %1:%2.%3  bar %4  %5 BPM  %6
</source>
        <translation>  %1:%2.%3  такт %4  %5 BPM  %6
</translation>
    </message>
    <message>
        <source>  no beats: it ends where it starts
</source>
        <translation>  долей нет: он кончается там же, где начинается
</translation>
    </message>
    <message>
        <source>Sound files.</source>
        <translation>Звуковые файлы.</translation>
    </message>
    <message>
        <source>Writes the tempos as JSON.</source>
        <translation>Выводит темпы в JSON.</translation>
    </message>
    <message>
        <source>Finds each file&apos;s tempo in its sound, and how sure that is (0 to 1). It may be an octave off (half or double).</source>
        <translation>Находит темп каждого файла по звуку и уверенность в нём (от 0 до 1). Он может ошибаться на октаву (вдвое меньше или больше).</translation>
    </message>
    <message>
        <source>tempo takes one or more sound files; see vorbly-cli tempo --help
</source>
        <translation>tempo принимает один или несколько звуковых файлов; см. vorbly-cli tempo --help
</translation>
    </message>
    <message>
        <source>%1: %2 or %3 BPM (sure of the first: %4)
</source>
        <translation>%1: %2 или %3 BPM (уверенность в первом: %4)
</translation>
    </message>
    <message>
        <source>%1: %2 BPM (sure: %3)
</source>
        <translation>%1: %2 BPM (уверенность: %3)
</translation>
    </message>
    <message>
        <source>same</source>
        <translation>совпадает</translation>
    </message>
    <message>
        <source>differs</source>
        <translation>различается</translation>
    </message>
    <message>
        <source>The drive to copy (its root).</source>
        <translation>Копируемый накопитель (его корень).</translation>
    </message>
    <message>
        <source>Another drive, or a folder.</source>
        <translation>Другой накопитель или папка.</translation>
    </message>
    <message>
        <source>Says what would be done, and does nothing.</source>
        <translation>Сообщает, что было бы сделано, и ничего не делает.</translation>
    </message>
    <message>
        <source>Writes what was done as JSON.</source>
        <translation>Выводит сделанное в JSON.</translation>
    </message>
    <message>
        <source>Copies a drive&apos;s SONGS and PLAYLIST to another drive or a folder: only what differs, each file read back; what only the target has goes to its trash.
Exit: 0 done, 2 not done or not all done.</source>
        <translation>Копирует SONGS и PLAYLIST накопителя на другой накопитель или в папку: только различающееся, каждый файл читается обратно; то, что есть только на цели, уходит в её корзину.
Код выхода: 0 сделано, 2 не сделано или сделано не всё.</translation>
    </message>
    <message>
        <source>copy takes a source and a target; see vorbly-cli copy --help
</source>
        <translation>copy принимает источник и цель; см. vorbly-cli copy --help
</translation>
    </message>
    <message>
        <source>Cannot copy from %1: it is no folder.
</source>
        <translation>Нельзя копировать из %1: это не папка.
</translation>
    </message>
    <message>
        <source>Cannot copy to %1: it is no folder.
</source>
        <translation>Нельзя копировать в %1: это не папка.
</translation>
    </message>
    <message>
        <source>The target cannot be the source or lie inside it, nor hold it.
</source>
        <translation>Цель не может быть источником, лежать внутри него или содержать его.
</translation>
    </message>
    <message>
        <source>A drive (its root), or a folder.</source>
        <translation>Накопитель (его корень) или папка.</translation>
    </message>
    <message>
        <source>Writes the comparison as JSON.</source>
        <translation>Выводит сравнение в JSON.</translation>
    </message>
    <message>
        <source>Compares the SONGS and PLAYLIST of two drives, by song and by file.
Exit: 0 the same, 1 different, 2 a side could not be read.</source>
        <translation>Сравнивает SONGS и PLAYLIST двух накопителей по песням и по файлам.
Код выхода: 0 совпадают, 1 различаются, 2 одну сторону не удалось прочитать.</translation>
    </message>
    <message>
        <source>compare takes two drive folders; see vorbly-cli compare --help
</source>
        <translation>compare принимает две папки накопителей; см. vorbly-cli compare --help
</translation>
    </message>
    <message>
        <source>only in A</source>
        <translation>только в A</translation>
    </message>
    <message>
        <source>only in B</source>
        <translation>только в B</translation>
    </message>
    <message>
        <source>Songs:</source>
        <translation>Песни:</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Файлы:</translation>
    </message>
    <message>
        <source>The output could not be written.
</source>
        <translation>Не удалось записать вывод.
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
        <translation>Использование: vorbly-cli КОМАНДА [ПАРАМЕТРЫ]

Команды:
  report НАКОПИТЕЛЬ [--json]                 проверить накопитель (выход 0: ничего не найдено, 1: проблемы, 2: не читается)
  setlist НАКОПИТЕЛЬ ПЛЕЙЛИСТ [--csv|--json] вывести плейлист как сет-лист с длительностью
  click --bpm BPM ... -o ВЫХОД.wav           сделать дорожку клика с частотой и длиной песни
  click --detect T1.wav ... -o ВЫХОД.wav     то же по темпу и долям, найденным в песне
  click --midi SONG.mid ... -o ВЫХОД.wav     то же по долям MIDI-файла песни
  tempo ФАЙЛ... [--json]                     найти темп каждого файла (у MIDI-файла: его карту темпа)
  copy ИСТОЧНИК ЦЕЛЬ [--dry-run|--json]      скопировать накопитель на другой или в папку, только различающееся
  compare A B [--json]                       сравнить два накопителя (выход 0: совпадают, 1: различаются)

vorbly-cli КОМАНДА --help расскажет больше. vorbly-cli --version покажет версию.
</translation>
    </message>
    <message>
        <source>No command given.

</source>
        <translation>Команда не указана.

</translation>
    </message>
    <message>
        <source>Unknown command: %1

</source>
        <translation>Неизвестная команда: %1

</translation>
    </message>
</context>
<context>
    <name>WavConverter</name>
    <message>
        <source>It could not be made on this computer first (%1): %2</source>
        <translation>Его не удалось сначала создать на этом компьютере (%1): %2</translation>
    </message>
    <message>
        <source>It is not a sound file that can be read</source>
        <translation>Это не читаемый звуковой файл</translation>
    </message>
    <message>
        <source>It cannot be resampled</source>
        <translation>Его нельзя пересчитать на другую частоту</translation>
    </message>
</context>
<context>
    <name>Waveform</name>
    <message>
        <source>T1, with T2&apos;s clicks marked: press to play from there; the wheel or + and − zoom in and out, 0 shows the whole song</source>
        <translation>T1 с отмеченными кликами T2: нажмите, чтобы играть оттуда; колесо или + и − меняют масштаб, 0 показывает всю песню</translation>
    </message>
    <message>
        <source>No waveform: T1 cannot be read</source>
        <translation>Нет волновой формы: T1 не читается</translation>
    </message>
    <message>
        <source>Reading the waveform…</source>
        <translation>Читается волновая форма…</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 мс</translation>
    </message>
</context>
<context>
    <name>WorkDialog</name>
    <message>
        <source>The drive does not answer.</source>
        <translation>Накопитель не отвечает.</translation>
    </message>
</context>
</TS>
