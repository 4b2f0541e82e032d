<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About ZAVEX</source>
        <translation>О программе ZAVEX</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <source>Browse, check and install your Half-Life sprays.</source>
        <translation>Просмотр, проверка и установка ваших спреев для Half-Life.</translation>
    </message>
    <message>
        <source>Written by the Zavex developers</source>
        <translation>Создано разработчиками Zavex</translation>
    </message>
    <message>
        <source>for players who collect sprays</source>
        <translation>для игроков, которые собирают спреи</translation>
    </message>
    <message>
        <source>Questions, comments and fault reports: the project&apos;s issue tracker</source>
        <translation>Вопросы, замечания и сообщения об ошибках: трекер задач проекта</translation>
    </message>
    <message>
        <source>The program&apos;s page: see START.txt beside the program</source>
        <translation>Страница программы: см. START.txt рядом с программой</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later, with libimagequant. No warranty: see LICENSE beside the program.</source>
        <translation>Свободная программа под лицензией GNU General Public License версии 3 или более поздней, вместе с libimagequant. Без каких-либо гарантий: см. LICENSE рядом с программой.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>AddRetailModDialog</name>
    <message>
        <source>Add Retail Mod...</source>
        <translation>Добавить коробочный мод...</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Путь:</translation>
    </message>
    <message>
        <source>&lt;None&gt;</source>
        <translation>&lt;Нет&gt;</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Обзор...</translation>
    </message>
    <message>
        <source>Display &amp;Name:</source>
        <translation>Отображаемое &amp;имя:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>О&amp;тмена</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Добавить</translation>
    </message>
    <message>
        <source>Select location of retail mod&apos;s &quot;pldecal.wad&quot;.
See the ZAVEX documentation if you need help.</source>
        <translation>Выберите папку с файлом «pldecal.wad» коробочного мода.
Если нужна помощь, см. документацию ZAVEX.</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>&amp;Import Picture...</source>
        <translation>&amp;Импорт изображения...</translation>
    </message>
    <message>
        <source>&amp;Compile To Wad...</source>
        <translation>&amp;Собрать в WAD...</translation>
    </message>
    <message>
        <source>&amp;Suggest Size...</source>
        <translation>&amp;Предложить размер...</translation>
    </message>
    <message>
        <source>&amp;Restore Game Spray</source>
        <translation>&amp;Вернуть спрей игры</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>Change &amp;Spray Folder: </source>
        <translation>Сменить папку &amp;спреев: </translation>
    </message>
    <message>
        <source>Change &amp;Half-Life Folder: </source>
        <translation>Сменить папку &amp;Half-Life: </translation>
    </message>
    <message>
        <source>Half-Life Is Not &amp;Installed</source>
        <translation>Half-Life &amp;не установлена</translation>
    </message>
    <message>
        <source>&amp;Add Retail Mod...</source>
        <translation>&amp;Добавить коробочный мод...</translation>
    </message>
    <message>
        <source>&amp;Remove Retail Mod...</source>
        <translation>&amp;Удалить коробочный мод...</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>&amp;Исходный размер</translation>
    </message>
    <message>
        <source>&amp;2x</source>
        <translation>&amp;2x</translation>
    </message>
    <message>
        <source>&amp;3x</source>
        <translation>&amp;3x</translation>
    </message>
    <message>
        <source>&amp;4x</source>
        <translation>&amp;4x</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>&amp;Увеличить</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>У&amp;меньшить</translation>
    </message>
    <message>
        <source>&amp;Contents...</source>
        <translation>&amp;Содержание...</translation>
    </message>
    <message>
        <source>&amp;About ZAVEX...</source>
        <translation>&amp;О программе ZAVEX...</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>О&amp;бновить</translation>
    </message>
    <message>
        <source>&amp;Apply to Selected</source>
        <translation>При&amp;менить к выбранным</translation>
    </message>
    <message>
        <source>&amp;Clear Selected</source>
        <translation>&amp;Очистить выбранные</translation>
    </message>
    <message>
        <source>Create &amp;Sprays</source>
        <translation>Соз&amp;дать спреи</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>&amp;Paste Picture</source>
        <translation>Вст&amp;авить изображение</translation>
    </message>
    <message>
        <source>On the &amp;Checkerboard</source>
        <translation>На &amp;шахматном фоне</translation>
    </message>
    <message>
        <source>On a &amp;Dark Wall</source>
        <translation>На &amp;тёмной стене</translation>
    </message>
    <message>
        <source>On a &amp;Light Wall</source>
        <translation>На &amp;светлой стене</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Zavex Help</source>
        <translation>Справка Zavex</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help file not found&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; could not be opened. It belongs in the same folder as the program; reinstall Zavex to get it back.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Файл справки не найден&lt;/h2&gt;&lt;p&gt;Не удалось открыть файл справки &lt;b&gt;%1&lt;/b&gt;. Он должен лежать в одной папке с программой; чтобы вернуть его, переустановите Zavex.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>ImportPictureDialog</name>
    <message>
        <source>Import Picture</source>
        <translation>Импорт изображения</translation>
    </message>
    <message>
        <source>Whole picture</source>
        <translation>Изображение целиком</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Заполнить</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Вручную</translation>
    </message>
    <message>
        <source>Turn right</source>
        <translation>Повернуть вправо</translation>
    </message>
    <message>
        <source>Turn the picture a quarter right (Ctrl+R)</source>
        <translation>Повернуть изображение на четверть оборота вправо (Ctrl+R)</translation>
    </message>
    <message>
        <source>Turn left</source>
        <translation>Повернуть влево</translation>
    </message>
    <message>
        <source>Turn the picture a quarter left (Ctrl+Shift+R)</source>
        <translation>Повернуть изображение на четверть оборота влево (Ctrl+Shift+R)</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Отразить</translation>
    </message>
    <message>
        <source>Mirror the picture left to right (Ctrl+M)</source>
        <translation>Отразить изображение слева направо (Ctrl+M)</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Сглаживание</translation>
    </message>
    <message>
        <source>Sharp pixels</source>
        <translation>Чёткие пиксели</translation>
    </message>
    <message>
        <source>&amp;Dithering</source>
        <translation>&amp;Дизеринг</translation>
    </message>
    <message>
        <source>Make the &amp;background transparent</source>
        <translation>Сделать фон &amp;прозрачным</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Цветной</translation>
    </message>
    <message>
        <source>One colour</source>
        <translation>Одноцветный</translation>
    </message>
    <message>
        <source>One colour: the game draws the spray in one colour, each pixel&apos;s opacity from the picture&apos;s (or from how dark it is)</source>
        <translation>Одноцветный: игра рисует спрей одним цветом, а непрозрачность каждого пикселя берёт из изображения (или из того, насколько он тёмный)</translation>
    </message>
    <message>
        <source>In&amp;vert</source>
        <translation>Ин&amp;вертировать</translation>
    </message>
    <message>
        <source>Light parts of the picture opaque, dark ones clear</source>
        <translation>Светлые части изображения непрозрачны, тёмные — прозрачны</translation>
    </message>
    <message>
        <source>Checkerboard</source>
        <translation>Шахматная клетка</translation>
    </message>
    <message>
        <source>Dark wall</source>
        <translation>Тёмная стена</translation>
    </message>
    <message>
        <source>Light wall</source>
        <translation>Светлая стена</translation>
    </message>
    <message>
        <source>What the see-through parts are shown on</source>
        <translation>На чём показаны прозрачные части</translation>
    </message>
    <message>
        <source>How far from the corners&apos; colour a pixel may be and still be background</source>
        <translation>Насколько цвет пикселя может отличаться от цвета углов, чтобы всё ещё считаться фоном</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Размер:</translation>
    </message>
    <message>
        <source>&amp;Fit:</source>
        <translation>&amp;Кадр:</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Тип:</translation>
    </message>
    <message>
        <source>S&amp;caling:</source>
        <translation>&amp;Масштабирование:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Прозрачность:</translation>
    </message>
    <message>
        <source>&amp;Tolerance:</source>
        <translation>Доп&amp;уск:</translation>
    </message>
    <message>
        <source>Backgr&amp;ound:</source>
        <translation>&amp;Фон:</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Имя:</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Сохранить</translation>
    </message>
    <message>
        <source>Spray Colour</source>
        <translation>Цвет спрея</translation>
    </message>
    <message>
        <source>Cannot show this size.</source>
        <translation>Этот размер показать невозможно.</translation>
    </message>
    <message>
        <source>Please give the spray a file name without a folder.</source>
        <translation>Укажите для спрея имя файла без папки.</translation>
    </message>
    <message>
        <source>There is no free name for &quot;%1&quot; in the spray folder. Please choose another name.</source>
        <translation>В папке спреев нет свободного имени для «%1». Выберите другое имя.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already in the spray folder.
Save the spray as &quot;%2&quot; instead?</source>
        <translation>«%1» уже есть в папке спреев.
Сохранить спрей как «%2»?</translation>
    </message>
    <message>
        <source>The spray could not be saved as
%1
%2</source>
        <translation>Не удалось сохранить спрей как
%1
%2</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Locations</source>
        <translation>&amp;Папки</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Вид</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Thank you for using ZAVEX!
Before the first use, you must set up your paths in the &quot;Locations&quot; menu.
See the ZAVEX documentation for help.</source>
        <translation>Спасибо, что пользуетесь ZAVEX!
Перед первым использованием укажите пути в меню «Папки».
Если нужна помощь, см. документацию ZAVEX.</translation>
    </message>
    <message>
        <source>No Stored Settings Detected</source>
        <translation>Сохранённые настройки не найдены</translation>
    </message>
    <message>
        <source>Zavex found Half-Life in:
%1

Use this folder?</source>
        <translation>Zavex нашёл Half-Life в папке:
%1

Использовать эту папку?</translation>
    </message>
    <message>
        <source>Half-Life Found</source>
        <translation>Half-Life найдена</translation>
    </message>
    <message>
        <source>Damaged Settings</source>
        <translation>Настройки повреждены</translation>
    </message>
    <message>
        <source>The stored spray folder path does not exist. Please set your spray folder location.</source>
        <translation>Сохранённого пути к папке спреев не существует. Укажите, где находится ваша папка спреев.</translation>
    </message>
    <message>
        <source>Path Not Found</source>
        <translation>Путь не найден</translation>
    </message>
    <message>
        <source>The stored Half-Life folder path does not exist. Please set your Half-Life folder location.</source>
        <translation>Сохранённого пути к папке Half-Life не существует. Укажите, где находится ваша папка Half-Life.</translation>
    </message>
    <message>
        <source>The settings could not be saved to
%1
%2</source>
        <translation>Не удалось сохранить настройки в
%1
%2</translation>
    </message>
    <message>
        <source>Settings Not Saved</source>
        <translation>Настройки не сохранены</translation>
    </message>
    <message>
        <source>Out of memory.
Application must terminate.</source>
        <translation>Недостаточно памяти.
Приложение будет закрыто.</translation>
    </message>
    <message>
        <source>Cannot Allocate Memory</source>
        <translation>Не удаётся выделить память</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Ошибка</translation>
    </message>
    <message numerus="yes">
        <source>Create Sprays was cancelled. %n mod has the new spray; every other mod keeps its old spray files.</source>
        <translation>
            <numerusform>Создание спреев отменено. Новый спрей получил %n мод; все остальные моды сохранили свои старые файлы спреев.</numerusform>
            <numerusform>Создание спреев отменено. Новый спрей получили %n мода; все остальные моды сохранили свои старые файлы спреев.</numerusform>
            <numerusform>Создание спреев отменено. Новый спрей получили %n модов; все остальные моды сохранили свои старые файлы спреев.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Create Sprays was cancelled. %n mods have the new spray; every other mod keeps its old spray files.</source>
        <translation>
            <numerusform>Создание спреев отменено. Новый спрей получил %n мод; все остальные моды сохранили свои старые файлы спреев.</numerusform>
            <numerusform>Создание спреев отменено. Новый спрей получили %n мода; все остальные моды сохранили свои старые файлы спреев.</numerusform>
            <numerusform>Создание спреев отменено. Новый спрей получили %n модов; все остальные моды сохранили свои старые файлы спреев.</numerusform>
        </translation>
    </message>
    <message>
        <source>Create Sprays</source>
        <translation>Создание спреев</translation>
    </message>
    <message>
        <source>Spray(s) created!</source>
        <translation>Спреи созданы!</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Готово</translation>
    </message>
    <message>
        <source>Restore the game&apos;s own spray for the selected mods?</source>
        <translation>Вернуть выбранным модам собственный спрей игры?</translation>
    </message>
    <message>
        <source>Restore Game Spray</source>
        <translation>Вернуть спрей игры</translation>
    </message>
    <message>
        <source>The game&apos;s own spray is back for the selected mods: the game makes a new tempdecal.wad from its logo choice when it next starts.</source>
        <translation>Выбранным модам возвращён собственный спрей игры: при следующем запуске игра создаст новый tempdecal.wad из логотипа, выбранного в её настройках.</translation>
    </message>
    <message>
        <source>Compile To Wad...</source>
        <translation>Собрать в WAD...</translation>
    </message>
    <message>
        <source>Wad File (*.wad)</source>
        <translation>Файл WAD (*.wad)</translation>
    </message>
    <message>
        <source>Cannot find specified path.</source>
        <translation>Указанный путь не найден.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.
Error#: %1</source>
        <translation>Произошла непредвиденная ошибка.
Код ошибки: %1</translation>
    </message>
    <message>
        <source>The WAD spray &quot;%1&quot; could not be copied to
%2
Error#: %3
%4</source>
        <translation>Не удалось скопировать WAD-спрей «%1» в
%2
Код ошибки: %3
%4</translation>
    </message>
    <message>
        <source>Spray created!</source>
        <translation>Спрей создан!</translation>
    </message>
    <message>
        <source>&lt;Please set your spray folder&gt;</source>
        <translation>&lt;Укажите папку спреев&gt;</translation>
    </message>
    <message>
        <source>Please set your spray folder.</source>
        <translation>Укажите папку спреев.</translation>
    </message>
    <message>
        <source>No Spray Folder Set</source>
        <translation>Папка спреев не указана</translation>
    </message>
    <message>
        <source>Select your spray folder.
See the ZAVEX documentation for help.</source>
        <translation>Выберите папку спреев.
Если нужна помощь, см. документацию ZAVEX.</translation>
    </message>
    <message>
        <source>Not a spray the game loads: %1</source>
        <translation>Игра не загрузит этот спрей: %1</translation>
    </message>
    <message>
        <source>Too large to preview</source>
        <translation>Слишком большой для просмотра</translation>
    </message>
    <message>
        <source>File not found.</source>
        <translation>Файл не найден.</translation>
    </message>
    <message>
        <source>Error loading file.</source>
        <translation>Ошибка загрузки файла.</translation>
    </message>
    <message>
        <source>Bad Image Format</source>
        <translation>Неверный формат изображения</translation>
    </message>
    <message numerus="yes">
        <source>%n pixel is transparent</source>
        <translation>
            <numerusform>%n пиксель прозрачен</numerusform>
            <numerusform>%n пикселя прозрачны</numerusform>
            <numerusform>%n пикселей прозрачны</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pixels are transparent</source>
        <translation>
            <numerusform>%n пиксель прозрачен</numerusform>
            <numerusform>%n пикселя прозрачны</numerusform>
            <numerusform>%n пикселей прозрачны</numerusform>
        </translation>
    </message>
    <message>
        <source>Suggested Size</source>
        <translation>Предлагаемый размер</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Изображения (%1)</translation>
    </message>
    <message>
        <source>Import Picture</source>
        <translation>Импорт изображения</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Все файлы (*)</translation>
    </message>
    <message>
        <source>Cannot convert &quot;%1&quot;: the folder holds no pictures.</source>
        <translation>Не удалось преобразовать «%1»: в папке нет изображений.</translation>
    </message>
    <message>
        <source>The spray for &quot;%1&quot; could not be saved as
%2
%3</source>
        <translation>Не удалось сохранить спрей из «%1» как
%2
%3</translation>
    </message>
    <message>
        <source>The clipboard holds no picture, and names no picture file.</source>
        <translation>В буфере обмена нет ни изображения, ни имени файла изображения.</translation>
    </message>
    <message>
        <source>Paste Picture</source>
        <translation>Вставить изображение</translation>
    </message>
    <message>
        <source>The picture on the clipboard cannot be converted.</source>
        <translation>Изображение из буфера обмена невозможно преобразовать.</translation>
    </message>
    <message>
        <source>One or more mods have not been set because the source and destination would be the same file.Check your Locations settings to find the conflict.</source>
        <translation>Спрей не назначен одному или нескольким модам: исходный и целевой файлы оказались бы одним и тем же файлом. Чтобы найти конфликт, проверьте настройки в меню «Папки».</translation>
    </message>
    <message>
        <source>Source And Destination Are The Same</source>
        <translation>Источник и назначение совпадают</translation>
    </message>
    <message>
        <source>Select your Half-Life folder.
See the ZAVEX documentation if you need help.</source>
        <translation>Выберите папку Half-Life.
Если нужна помощь, см. документацию ZAVEX.</translation>
    </message>
    <message>
        <source>This command will unset the Half-Life folder.
This feature is for retail mod users who have accidentally set the Half-Life folder.
Continue?</source>
        <translation>Эта команда сбросит папку Half-Life.
Она нужна пользователям коробочных модов, которые случайно указали папку Half-Life.
Продолжить?</translation>
    </message>
    <message>
        <source>Half-Life Is Not Installed</source>
        <translation>Half-Life не установлена</translation>
    </message>
    <message>
        <source>The display name and the folder of a retail mod cannot contain a comma, a semicolon, a double quote or a line break.
Please choose another name or folder.</source>
        <translation>Отображаемое имя и папка коробочного мода не могут содержать запятую, точку с запятой, двойную кавычку или перевод строки.
Выберите другое имя или папку.</translation>
    </message>
    <message>
        <source>Add Retail Mod...</source>
        <translation>Добавить коробочный мод...</translation>
    </message>
    <message>
        <source>A mod named &quot;%1&quot; is already in the mod list.
Add this retail mod under the same name?</source>
        <translation>Мод с именем «%1» уже есть в списке модов.
Добавить этот коробочный мод под тем же именем?</translation>
    </message>
    <message>
        <source>The path:
&quot;%1&quot;
has already been added as &quot;%2&quot;</source>
        <translation>Путь:
«%1»
уже добавлен как «%2»</translation>
    </message>
    <message>
        <source>Duplicate Retail Mod</source>
        <translation>Коробочный мод уже добавлен</translation>
    </message>
</context>
<context>
    <name>PreviewWidget</name>
    <message>
        <source>Error loading file.</source>
        <translation>Ошибка загрузки файла.</translation>
    </message>
</context>
<context>
    <name>RemoveRetailModDialog</name>
    <message>
        <source>Remove Retail Mod...</source>
        <translation>Удалить коробочный мод...</translation>
    </message>
    <message>
        <source>&amp;Mod To Remove:</source>
        <translation>&amp;Мод для удаления:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Путь:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>О&amp;тмена</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Удалить</translation>
    </message>
</context>
<context>
    <name>SprayCollection</name>
    <message>
        <source>&lt;Favorites&gt;</source>
        <translation>&lt;Избранное&gt;</translation>
    </message>
</context>
<context>
    <name>SprayFrameLabel</name>
    <message>
        <source>Drag to move the picture, the wheel or + and - to zoom it, the arrow keys to move it by one spray pixel</source>
        <translation>Перетаскивайте изображение, чтобы сдвинуть его; колесо мыши или + и - меняют масштаб, клавиши со стрелками сдвигают его на один пиксель спрея</translation>
    </message>
</context>
<context>
    <name>StoredSettings</name>
    <message numerus="yes">
        <source>%n retail mod</source>
        <translation>
            <numerusform>%n коробочный мод</numerusform>
            <numerusform>%n коробочных мода</numerusform>
            <numerusform>%n коробочных модов</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n retail mods</source>
        <translation>
            <numerusform>%n коробочный мод</numerusform>
            <numerusform>%n коробочных мода</numerusform>
            <numerusform>%n коробочных модов</numerusform>
        </translation>
    </message>
    <message>
        <source>Line %1 of the settings file
%2
reads &quot;%3&quot;, which is no number of retail mods.</source>
        <translation>В строке %1 файла настроек
%2
записано «%3», а это не число коробочных модов.</translation>
    </message>
    <message>
        <source>Line %1 of the settings file
%2
reads &quot;%3&quot;, but line %4 holds %5.</source>
        <translation>В строке %1 файла настроек
%2
записано «%3», но строка %4 содержит %5.</translation>
    </message>
    <message>
        <source>Line %1 of the settings file
%2
reads &quot;%3&quot;, but the file holds no retail mods.</source>
        <translation>В строке %1 файла настроек
%2
записано «%3», но в файле нет ни одного коробочного мода.</translation>
    </message>
    <message>
        <source>The settings file
%1
has no RetailModCount line, but line %2 holds %3.</source>
        <translation>В файле настроек
%1
нет строки RetailModCount, но строка %2 содержит %3.</translation>
    </message>
    <message>
        <source>The settings file
%1
has no RetailModCount line, but the file holds no retail mods.</source>
        <translation>В файле настроек
%1
нет строки RetailModCount, но и коробочных модов в файле нет.</translation>
    </message>
    <message>
        <source>The settings file
%1
is larger than %2 MB, far more than any settings Zavex writes.</source>
        <translation>Файл настроек
%1
больше %2 МБ — гораздо больше любых настроек, которые записывает Zavex.</translation>
    </message>
    <message>
        <source>Zavex starts without stored settings. The damaged file is kept as
%1</source>
        <translation>Zavex запускается без сохранённых настроек. Повреждённый файл сохранён как
%1</translation>
    </message>
    <message>
        <source>Zavex starts without stored settings. A copy of the damaged file could not be made: %1</source>
        <translation>Zavex запускается без сохранённых настроек. Не удалось сделать копию повреждённого файла: %1</translation>
    </message>
    <message>
        <source>Zavex starts with your folders and without the retail mods. The damaged file is kept as
%1</source>
        <translation>Zavex запускается с вашими папками, но без коробочных модов. Повреждённый файл сохранён как
%1</translation>
    </message>
    <message>
        <source>Zavex starts with your folders and without the retail mods. A copy of the damaged file could not be made: %1</source>
        <translation>Zavex запускается с вашими папками, но без коробочных модов. Не удалось сделать копию повреждённого файла: %1</translation>
    </message>
</context>
</TS>
