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
    <name>CommandStates</name>
    <message>
        <source>Set &amp;Spray Folder...</source>
        <translation>Выбрать папку &amp;спреев...</translation>
    </message>
    <message>
        <source>Change &amp;Spray Folder:  &quot;%1&quot;</source>
        <translation>Сменить папку &amp;спреев:  «%1»</translation>
    </message>
    <message>
        <source>Set &amp;Half-Life Folder...</source>
        <translation>Выбрать папку &amp;Half-Life...</translation>
    </message>
    <message>
        <source>Change &amp;Half-Life Folder:  &quot;%1&quot;</source>
        <translation>Сменить папку &amp;Half-Life:  «%1»</translation>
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
    <name>GameRefusal</name>
    <message>
        <source>,</source>
        <extracomment>Sets the thousands apart in a number of bytes, as in &quot;20,480&quot;; may be a space.</extracomment>
        <translation>&#xa0;</translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes, the game takes at most %2</source>
        <extracomment>A spray file&apos;s size; %1 is its number of bytes, which picks the form.</extracomment>
        <translation>
            <numerusform>%1 байт, допускается не больше %2</numerusform>
            <numerusform>%1 байта, допускается не больше %2</numerusform>
            <numerusform>%1 байт, допускается не больше %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 byte, the game takes at least %2</source>
        <extracomment>A spray file&apos;s size; %1 is its number of bytes, which picks the form.</extracomment>
        <translation>
            <numerusform>%1 байт, нужно не меньше %2</numerusform>
            <numerusform>%1 байта, нужно не меньше %2</numerusform>
            <numerusform>%1 байт, нужно не меньше %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes, the game takes at least %2</source>
        <extracomment>A spray file&apos;s size; %1 is its number of bytes, which picks the form.</extracomment>
        <translation>
            <numerusform>%1 байт, нужно не меньше %2</numerusform>
            <numerusform>%1 байта, нужно не меньше %2</numerusform>
            <numerusform>%1 байт, нужно не меньше %2</numerusform>
        </translation>
    </message>
    <message>
        <source>not a WAD3 file</source>
        <translation>это не файл WAD3</translation>
    </message>
    <message>
        <source>no texture</source>
        <translation>в файле нет текстуры</translation>
    </message>
    <message numerus="yes">
        <source>%1 textures</source>
        <extracomment>What a spray file holds where the game takes one texture; %1 picks the form.</extracomment>
        <translation>
            <numerusform>в файле %1 текстура</numerusform>
            <numerusform>в файле %1 текстуры</numerusform>
            <numerusform>в файле %1 текстур</numerusform>
        </translation>
    </message>
    <message>
        <source>the directory is not at the end</source>
        <extracomment>The file&apos;s list of what it holds, which the game looks for at the file&apos;s end.</extracomment>
        <translation>каталог не в конце файла</translation>
    </message>
    <message>
        <source>the texture&apos;s two sizes differ</source>
        <extracomment>The size the texture takes in the file and the size it unpacks to.</extracomment>
        <translation>два размера текстуры не совпадают</translation>
    </message>
    <message>
        <source>the texture lies outside its place in the file</source>
        <translation>текстура выходит за пределы своего места в файле</translation>
    </message>
    <message>
        <source>a lump of type %1, not a texture</source>
        <extracomment>%1 is the lump&apos;s type as a hexadecimal number, such as 0x42.</extracomment>
        <translation>блок типа %1, а не текстура</translation>
    </message>
    <message>
        <source>a compressed texture</source>
        <translation>текстура сжата</translation>
    </message>
    <message>
        <source>the texture&apos;s header is cut short</source>
        <translation>заголовок текстуры обрезан</translation>
    </message>
    <message>
        <source>texture 0 wide, at least %1</source>
        <translation>ширина текстуры 0, нужно не меньше %1</translation>
    </message>
    <message>
        <source>texture 0 high, at least %1</source>
        <translation>высота текстуры 0, нужно не меньше %1</translation>
    </message>
    <message>
        <source>texture %1 wide, at most %2</source>
        <extracomment>%1 is the texture&apos;s width in pixels, %2 the widest the game takes.</extracomment>
        <translation>ширина текстуры %1, допускается не больше %2</translation>
    </message>
    <message>
        <source>texture %1 high, at most %2</source>
        <extracomment>%1 is the texture&apos;s height in pixels, %2 the tallest the game takes.</extracomment>
        <translation>высота текстуры %1, допускается не больше %2</translation>
    </message>
    <message>
        <source>mip levels not packed</source>
        <extracomment>The texture&apos;s four sizes (mipmaps) do not follow one another in the file.</extracomment>
        <translation>MIP-уровни не идут друг за другом</translation>
    </message>
    <message>
        <source>the texture is cut short</source>
        <translation>текстура обрезана</translation>
    </message>
    <message>
        <source>a palette of 0 colours</source>
        <translation>в палитре 0 цветов</translation>
    </message>
    <message numerus="yes">
        <source>a palette of %1 colours, at most %2</source>
        <extracomment>%1 is the palette&apos;s number of colours, which picks the form; %2 the most the game takes.</extracomment>
        <translation>
            <numerusform>в палитре %1 цвет, допускается не больше %2</numerusform>
            <numerusform>в палитре %1 цвета, допускается не больше %2</numerusform>
            <numerusform>в палитре %1 цветов, допускается не больше %2</numerusform>
        </translation>
    </message>
    <message>
        <source>the palette is cut short</source>
        <translation>палитра обрезана</translation>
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
        <translation>Заполнение</translation>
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
    <message>
        <source>There is no free name for &quot;%1&quot; in the subfolder &quot;%2&quot;. Please choose another name.</source>
        <translation>В подпапке «%2» нет свободного имени для «%1». Выберите другое имя.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already in the subfolder &quot;%2&quot;.
Save the spray as &quot;%3&quot; instead?</source>
        <translation>«%1» уже есть в подпапке «%2».
Сохранить спрей как «%3»?</translation>
    </message>
</context>
<context>
    <name>InstalledSpray</name>
    <message>
        <source>none</source>
        <translation>нет</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>заблокирован</translation>
    </message>
    <message>
        <source>the game&apos;s</source>
        <translation>игровой</translation>
    </message>
    <message>
        <source>damaged</source>
        <translation>повреждён</translation>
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
    <message>
        <source>Pasted picture</source>
        <extracomment>The file name, without its ending, offered for a spray made from a pasted picture.</extracomment>
        <translation>Вставленное изображение</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 уже существует.
Заменить его?</translation>
    </message>
    <message>
        <source>The spray
%1
no longer meets the spray rules (%2) and was not copied.
Select it again to see what changed.</source>
        <translation>Спрей
%1
больше не соответствует правилам для спреев (%2) и не был скопирован.
Выберите его снова, чтобы увидеть, что изменилось.</translation>
    </message>
</context>
<context>
    <name>ModTableModel</name>
    <message>
        <source>retail</source>
        <translation>коробочный</translation>
    </message>
    <message>
        <source>%1, from %2</source>
        <extracomment>The installed spray&apos;s tooltip: its state, then the collection&apos;s spray it is.</extracomment>
        <translation>%1, из %2</translation>
    </message>
    <message>
        <source>Mod</source>
        <translation>Мод</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Игра</translation>
    </message>
    <message>
        <source>Spray</source>
        <translation>Спрей</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Установлен</translation>
    </message>
</context>
<context>
    <name>PictureConverter</name>
    <message>
        <source>Cannot convert &quot;%1&quot;: there is not enough memory.</source>
        <translation>Не удалось преобразовать «%1»: недостаточно памяти.</translation>
    </message>
</context>
<context>
    <name>PictureDecoder</name>
    <message>
        <source>Cannot convert &quot;%1&quot;: %2.</source>
        <translation>Не удалось преобразовать «%1»: %2.</translation>
    </message>
    <message>
        <source>the picture is damaged or incomplete (%1)</source>
        <translation>изображение повреждено или неполное (%1)</translation>
    </message>
    <message>
        <source>the picture is %1; at most %2 on a side can be converted</source>
        <translation>размер изображения — %1; преобразовать можно не больше %2 по каждой стороне</translation>
    </message>
    <message>
        <source>the file does not exist (was it moved or deleted?)</source>
        <translation>файл не существует (может быть, его переместили или удалили?)</translation>
    </message>
    <message>
        <source>it is a folder, not a picture</source>
        <translation>это папка, а не изображение</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>это не обычный файл</translation>
    </message>
    <message>
        <source>the file is larger than %1 MB</source>
        <translation>файл больше %1 МБ</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>файл не удаётся прочитать (%1)</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>файл не удаётся прочитать</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>файл пуст</translation>
    </message>
    <message>
        <source>it is not a picture in a format that can be read</source>
        <translation>это не изображение в формате, который можно прочитать</translation>
    </message>
    <message>
        <source>the picture is %1, too large to decode in memory</source>
        <translation>изображение размером %1 слишком велико, чтобы раскодировать его в памяти</translation>
    </message>
    <message>
        <source>there is not enough memory to convert the picture</source>
        <translation>недостаточно памяти, чтобы преобразовать изображение</translation>
    </message>
    <message>
        <source>the file stops before its end</source>
        <translation>файл обрывается, не дойдя до конца</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>недостаточно памяти</translation>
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
    <name>RunningGameNote</name>
    <message>
        <source>%1 is running: it shows the new spray after you restart it.</source>
        <translation>Игра %1 запущена: новый спрей появится в ней после перезапуска.</translation>
    </message>
</context>
<context>
    <name>SizeText</name>
    <message>
        <source>%1 wide x %2 high</source>
        <translation>%1 в ширину x %2 в высоту</translation>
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
    <name>SprayColours</name>
    <message>
        <source>One-colour spray: the game draws it in this colour, each pixel&apos;s palette index as its opacity</source>
        <translation>Одноцветный спрей: игра рисует его этим цветом, а индекс палитры каждого пикселя задаёт его непрозрачность</translation>
    </message>
    <message>
        <source>The game will draw this as a one-colour spray, because its last palette entry is not pure blue (0, 0, 255). Import it again with Import Picture to keep its colours.</source>
        <translation>Игра нарисует его как одноцветный спрей, потому что последний цвет его палитры — не чистый синий (0, 0, 255). Чтобы сохранить его цвета, импортируйте его заново командой «Импорт изображения».</translation>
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
    <name>SprayInstaller</name>
    <message numerus="yes">
        <source>%1 milliseconds</source>
        <extracomment>How long the tool was given, after &quot;within&quot;; %1 is the number, and the form is its own.</extracomment>
        <translation>
            <numerusform>%1 миллисекунду</numerusform>
            <numerusform>%1 миллисекунды</numerusform>
            <numerusform>%1 миллисекунд</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 second</source>
        <extracomment>How long the tool was given, after &quot;within&quot;; %1 is the number, and the form is its own.</extracomment>
        <translation>
            <numerusform>%1 секунду</numerusform>
            <numerusform>%1 секунды</numerusform>
            <numerusform>%1 секунд</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 seconds</source>
        <translation>
            <numerusform>%1 секунду</numerusform>
            <numerusform>%1 секунды</numerusform>
            <numerusform>%1 секунд</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 could not build the spray:
%2</source>
        <translation>Программа %1 не смогла собрать спрей:
%2</translation>
    </message>
    <message>
        <source>%1 ended abnormally and did not build the spray.</source>
        <translation>Программа %1 завершилась аварийно и не собрала спрей.</translation>
    </message>
    <message>
        <source>%1 could not build the spray.
Exit status: %2</source>
        <translation>Программа %1 не смогла собрать спрей.
Код завершения: %2</translation>
    </message>
    <message>
        <source>%1 finished but did not write the spray&apos;s WAD file.</source>
        <translation>Программа %1 завершила работу, но не записала WAD-файл спрея.</translation>
    </message>
    <message>
        <source>more than 20,480 bytes</source>
        <translation>больше 20&#xa0;480 байт</translation>
    </message>
    <message>
        <source>The ZAVEX folder
%1
holds a double quote or a line break in its path, which cannot be handed to %2.
Move ZAVEX to a folder without them.</source>
        <translation>Путь к папке ZAVEX
%1
содержит двойную кавычку или перевод строки, а такой путь нельзя передать программе %2.
Переместите ZAVEX в папку, в пути к которой их нет.</translation>
    </message>
    <message>
        <source>The spray
%1
cannot be compiled: its path holds a double quote or a line break, which cannot be handed to %2.
Rename the file or its folder.</source>
        <translation>Спрей
%1
нельзя собрать: его путь содержит двойную кавычку или перевод строки, а такой путь нельзя передать программе %2.
Переименуйте файл или его папку.</translation>
    </message>
    <message>
        <source>Error creating temporary script file.</source>
        <translation>Ошибка при создании временного файла сценария.</translation>
    </message>
    <message>
        <source>Error creating temporary wad file.</source>
        <translation>Ошибка при создании временного WAD-файла.</translation>
    </message>
    <message>
        <source>Error writing temporary script file.</source>
        <translation>Ошибка при записи временного файла сценария.</translation>
    </message>
    <message>
        <source>Cannot find %1.
Make sure it is in the ZAVEX folder.</source>
        <translation>Не найден файл %1.
Убедитесь, что он находится в папке ZAVEX.</translation>
    </message>
    <message>
        <source>An unexpected error occurred while trying to execute %1.
Error#: %2</source>
        <translation>При попытке запустить %1 произошла непредвиденная ошибка.
Код ошибки: %2</translation>
    </message>
    <message>
        <source>%1 did not finish within %2 and was stopped.
The spray was not created.</source>
        <translation>Программа %1 не завершилась за %2 и была остановлена.
Спрей не создан.</translation>
    </message>
    <message>
        <source>%1 was stopped before it finished.
The spray was not created.</source>
        <translation>Программа %1 была остановлена, не завершив работу.
Спрей не создан.</translation>
    </message>
    <message>
        <source>%1 finished, but the game would not load the WAD file it wrote:
%2</source>
        <translation>Программа %1 завершила работу, но игра не загрузит записанный ею WAD-файл:
%2</translation>
    </message>
    <message>
        <source>An unexpected error occurred after executing %1.
Error#: %2
%3</source>
        <translation>После запуска %1 произошла непредвиденная ошибка.
Код ошибки: %2
%3</translation>
    </message>
    <message>
        <source>The spray
%1
no longer meets the spray rules (%2) and was not installed.
Select it again to see what changed.</source>
        <translation>Спрей
%1
больше не соответствует правилам для спреев (%2) и не был установлен.
Выберите его снова, чтобы увидеть, что изменилось.</translation>
    </message>
    <message>
        <source>The spray
%1
is not a regular file.</source>
        <translation>Спрей
%1
не является обычным файлом.</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 — не обычный файл</translation>
    </message>
    <message>
        <source>%1 is a link; Zavex replaces links but never writes through them</source>
        <translation>%1 — это ссылка; Zavex заменяет ссылки, но никогда не пишет через них</translation>
    </message>
    <message>
        <source>Error#: %1</source>
        <translation>Код ошибки: %1</translation>
    </message>
    <message>
        <source>An unexpected error occurred after executing %1.</source>
        <translation>После запуска %1 произошла непредвиденная ошибка.</translation>
    </message>
    <message>
        <source>The WAD spray &quot;%1&quot; could not be copied to %2.</source>
        <translation>Не удалось скопировать WAD-спрей «%1» в мод %2.</translation>
    </message>
    <message>
        <source>The spray cache of %1 could not be deleted.</source>
        <translation>Не удалось удалить кэш спреев мода %1.</translation>
    </message>
    <message>
        <source>The game&apos;s own spray could not be restored for %1.</source>
        <translation>Не удалось вернуть собственный спрей игры для мода %1.</translation>
    </message>
</context>
<context>
    <name>SprayRules</name>
    <message>
        <source>Height %1 is not a multiple of %2</source>
        <translation>Высота %1 не кратна %2</translation>
    </message>
    <message>
        <source>Height %1 is more than %2, the tallest spray the game loads</source>
        <translation>Высота %1 больше %2 — самого высокого спрея, который загружает игра</translation>
    </message>
    <message>
        <source>Height %1 is less than %2, the smallest side a spray may have</source>
        <translation>Высота %1 меньше %2 — самой короткой стороны, которая может быть у спрея</translation>
    </message>
    <message>
        <source>Width %1 is not a multiple of %2</source>
        <translation>Ширина %1 не кратна %2</translation>
    </message>
    <message>
        <source>Width %1 is more than %2, the widest spray the game loads</source>
        <translation>Ширина %1 больше %2 — самого широкого спрея, который загружает игра</translation>
    </message>
    <message>
        <source>Width %1 is less than %2, the smallest side a spray may have</source>
        <translation>Ширина %1 меньше %2 — самой короткой стороны, которая может быть у спрея</translation>
    </message>
    <message numerus="yes">
        <source>%1 x %2 x %n-bits%3</source>
        <extracomment>The info line: height %1, width %2 and bits per pixel %n. %1 and %2 end in &quot;*&quot; where that side breaks its rule; %3 is &quot;*&quot; where the depth does, or nothing.</extracomment>
        <translation>
            <numerusform>%1 x %2 x %n бит%3</numerusform>
            <numerusform>%1 x %2 x %n бита%3</numerusform>
            <numerusform>%1 x %2 x %n бит%3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 x %2 x %n-bit%3</source>
        <translation>
            <numerusform>%1 x %2 x %n бит%3</numerusform>
            <numerusform>%1 x %2 x %n бита%3</numerusform>
            <numerusform>%1 x %2 x %n бит%3</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 = %2 pixels; the game takes at most %3 (a spray file of at most 20 KB)</source>
        <translation>%1 = %2 пикс.; игра принимает не больше %3 (файл спрея не больше 20 КБ)</translation>
    </message>
    <message numerus="yes">
        <source>%n bit per pixel; sprays need %1 (256 colours)</source>
        <translation>
            <numerusform>%n бит на пиксель; спреям нужно %1 (256 цветов)</numerusform>
            <numerusform>%n бита на пиксель; спреям нужно %1 (256 цветов)</numerusform>
            <numerusform>%n бит на пиксель; спреям нужно %1 (256 цветов)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bits per pixel; sprays need %1 (256 colours)</source>
        <translation>
            <numerusform>%n бит на пиксель; спреям нужно %1 (256 цветов)</numerusform>
            <numerusform>%n бита на пиксель; спреям нужно %1 (256 цветов)</numerusform>
            <numerusform>%n бит на пиксель; спреям нужно %1 (256 цветов)</numerusform>
        </translation>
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
<context>
    <name>SuggestedSize</name>
    <message>
        <source>Height: %1
Width: %2

Adjusting the selected bitmap to these dimensions should make it a valid size and will keep the aspect ratio the same (if possible).</source>
        <translation>Высота: %1
Ширина: %2

Если подогнать выбранный точечный рисунок под эти размеры, его размер станет допустимым, а соотношение сторон останется прежним (если это возможно).</translation>
    </message>
    <message>
        <source>You will need to change it to an 8-bit bitmap as well.</source>
        <translation>Кроме того, его нужно будет преобразовать в 8-битный точечный рисунок.</translation>
    </message>
    <message>
        <source>Also, don&apos;t forget to make sure that the last palette entry is blue.</source>
        <translation>И не забудьте проверить, что последний цвет палитры — синий.</translation>
    </message>
</context>
</TS>
