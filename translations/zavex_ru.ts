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
