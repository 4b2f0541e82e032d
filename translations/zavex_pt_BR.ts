<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="pt_BR" sourcelanguage="en">
<context>
    <name>AboutDialog</name>
    <message>
        <source>About ZAVEX</source>
        <translation>Sobre o ZAVEX</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Versão %1</translation>
    </message>
    <message>
        <source>Browse, check and install your Half-Life sprays.</source>
        <translation>Navegue, verifique e instale seus sprays do Half-Life.</translation>
    </message>
    <message>
        <source>Written by the Zavex developers</source>
        <translation>Escrito pelos desenvolvedores do Zavex</translation>
    </message>
    <message>
        <source>for players who collect sprays</source>
        <translation>para jogadores que colecionam sprays</translation>
    </message>
    <message>
        <source>Questions, comments and fault reports: the project&apos;s issue tracker</source>
        <translation>Dúvidas, comentários e relatos de erros: o rastreador de problemas do projeto</translation>
    </message>
    <message>
        <source>The program&apos;s page: see START.txt beside the program</source>
        <translation>A página do programa: veja START.txt ao lado do programa</translation>
    </message>
    <message>
        <source>Free software under the GNU General Public License, version 3 or later, with libimagequant. No warranty: see LICENSE beside the program.</source>
        <translation>Software livre sob a Licença Pública Geral GNU, versão 3 ou posterior, com libimagequant. Sem garantia: veja LICENSE ao lado do programa.</translation>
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
        <translation>Adicionar mod comercial...</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Caminho:</translation>
    </message>
    <message>
        <source>&lt;None&gt;</source>
        <translation>&lt;Nenhum&gt;</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Procurar...</translation>
    </message>
    <message>
        <source>Display &amp;Name:</source>
        <translation>&amp;Nome de exibição:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Adicionar</translation>
    </message>
    <message>
        <source>Select location of retail mod&apos;s &quot;pldecal.wad&quot;.
See the ZAVEX documentation if you need help.</source>
        <translation>Selecione a pasta do &quot;pldecal.wad&quot; do mod comercial.
Consulte a documentação do ZAVEX se precisar de ajuda.</translation>
    </message>
</context>
<context>
    <name>CommandStates</name>
    <message>
        <source>Set &amp;Spray Folder...</source>
        <translation>Definir pasta de &amp;sprays...</translation>
    </message>
    <message>
        <source>Change &amp;Spray Folder:  &quot;%1&quot;</source>
        <translation>Alterar pasta de &amp;sprays:  &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Set &amp;Half-Life Folder...</source>
        <translation>Definir pasta do &amp;Half-Life...</translation>
    </message>
    <message>
        <source>Change &amp;Half-Life Folder:  &quot;%1&quot;</source>
        <translation>Alterar pasta do &amp;Half-Life:  &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>Commands</name>
    <message>
        <source>&amp;Import Picture...</source>
        <translation>&amp;Importar imagem...</translation>
    </message>
    <message>
        <source>&amp;Compile To Wad...</source>
        <translation>&amp;Compilar para WAD...</translation>
    </message>
    <message>
        <source>&amp;Suggest Size...</source>
        <translation>&amp;Sugerir tamanho...</translation>
    </message>
    <message>
        <source>&amp;Restore Game Spray</source>
        <translation>&amp;Restaurar spray do jogo</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>S&amp;air</translation>
    </message>
    <message>
        <source>Change &amp;Spray Folder: </source>
        <translation>Alterar pasta de &amp;sprays: </translation>
    </message>
    <message>
        <source>Change &amp;Half-Life Folder: </source>
        <translation>Alterar pasta do &amp;Half-Life: </translation>
    </message>
    <message>
        <source>Half-Life Is Not &amp;Installed</source>
        <translation>Half-Life não está &amp;instalado</translation>
    </message>
    <message>
        <source>&amp;Add Retail Mod...</source>
        <translation>&amp;Adicionar mod comercial...</translation>
    </message>
    <message>
        <source>&amp;Remove Retail Mod...</source>
        <translation>&amp;Remover mod comercial...</translation>
    </message>
    <message>
        <source>&amp;Actual Size</source>
        <translation>Tamanho &amp;real</translation>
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
        <translation>&amp;Ampliar</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Red&amp;uzir</translation>
    </message>
    <message>
        <source>&amp;Contents...</source>
        <translation>&amp;Conteúdo...</translation>
    </message>
    <message>
        <source>&amp;About ZAVEX...</source>
        <translation>&amp;Sobre o ZAVEX...</translation>
    </message>
    <message>
        <source>&amp;Refresh</source>
        <translation>A&amp;tualizar</translation>
    </message>
    <message>
        <source>&amp;Apply to Selected</source>
        <translation>Apl&amp;icar aos selecionados</translation>
    </message>
    <message>
        <source>&amp;Clear Selected</source>
        <translation>&amp;Limpar selecionados</translation>
    </message>
    <message>
        <source>Create &amp;Sprays</source>
        <translation>Criar &amp;sprays</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>&amp;Paste Picture</source>
        <translation>Co&amp;lar imagem</translation>
    </message>
    <message>
        <source>On the &amp;Checkerboard</source>
        <translation>Sobre o &amp;xadrez</translation>
    </message>
    <message>
        <source>On a &amp;Dark Wall</source>
        <translation>Sobre uma parede &amp;escura</translation>
    </message>
    <message>
        <source>On a &amp;Light Wall</source>
        <translation>Sobre uma parede &amp;clara</translation>
    </message>
</context>
<context>
    <name>HelpWindow</name>
    <message>
        <source>Zavex Help</source>
        <translation>Ajuda do Zavex</translation>
    </message>
    <message>
        <source>&lt;h2&gt;Help file not found&lt;/h2&gt;&lt;p&gt;The help file &lt;b&gt;%1&lt;/b&gt; could not be opened. It belongs in the same folder as the program; reinstall Zavex to get it back.&lt;/p&gt;</source>
        <translation>&lt;h2&gt;Arquivo de ajuda não encontrado&lt;/h2&gt;&lt;p&gt;Não foi possível abrir o arquivo de ajuda &lt;b&gt;%1&lt;/b&gt;. Ele fica na mesma pasta do programa; reinstale o Zavex para recuperá-lo.&lt;/p&gt;</translation>
    </message>
</context>
<context>
    <name>InstalledSpray</name>
    <message>
        <source>none</source>
        <translation>nenhum</translation>
    </message>
    <message>
        <source>locked</source>
        <translation>bloqueado</translation>
    </message>
    <message>
        <source>the game&apos;s</source>
        <translation>do jogo</translation>
    </message>
    <message>
        <source>damaged</source>
        <translation>danificado</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Arquivo</translation>
    </message>
    <message>
        <source>&amp;Locations</source>
        <translation>&amp;Pastas</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Exibir</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>A&amp;juda</translation>
    </message>
</context>
<context>
    <name>ModTableModel</name>
    <message>
        <source>retail</source>
        <translation>comercial</translation>
    </message>
    <message>
        <source>%1, from %2</source>
        <extracomment>The installed spray&apos;s tooltip: its state, then the collection&apos;s spray it is.</extracomment>
        <translation>%1, de %2</translation>
    </message>
    <message>
        <source>Mod</source>
        <translation>Mod</translation>
    </message>
    <message>
        <source>Game</source>
        <translation>Jogo</translation>
    </message>
    <message>
        <source>Spray</source>
        <translation>Spray</translation>
    </message>
    <message>
        <source>Installed</source>
        <translation>Instalado</translation>
    </message>
</context>
<context>
    <name>PictureConverter</name>
    <message>
        <source>Cannot convert &quot;%1&quot;: there is not enough memory.</source>
        <translation>Não foi possível converter &quot;%1&quot;: não há memória suficiente.</translation>
    </message>
</context>
<context>
    <name>PictureDecoder</name>
    <message>
        <source>Cannot convert &quot;%1&quot;: %2.</source>
        <translation>Não foi possível converter &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>the picture is damaged or incomplete (%1)</source>
        <translation>a imagem está danificada ou incompleta (%1)</translation>
    </message>
    <message>
        <source>the picture is %1; at most %2 on a side can be converted</source>
        <translation>a imagem tem %1; só é possível converter até %2 por lado</translation>
    </message>
    <message>
        <source>the file does not exist (was it moved or deleted?)</source>
        <translation>o arquivo não existe (ele foi movido ou excluído?)</translation>
    </message>
    <message>
        <source>it is a folder, not a picture</source>
        <translation>é uma pasta, não uma imagem</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>não é um arquivo comum</translation>
    </message>
    <message>
        <source>the file is larger than %1 MB</source>
        <translation>o arquivo tem mais de %1 MB</translation>
    </message>
    <message>
        <source>the file cannot be read (%1)</source>
        <translation>não é possível ler o arquivo (%1)</translation>
    </message>
    <message>
        <source>the file cannot be read</source>
        <translation>não é possível ler o arquivo</translation>
    </message>
    <message>
        <source>the file is empty</source>
        <translation>o arquivo está vazio</translation>
    </message>
    <message>
        <source>it is not a picture in a format that can be read</source>
        <translation>não é uma imagem em um formato que possa ser lido</translation>
    </message>
    <message>
        <source>the picture is %1, too large to decode in memory</source>
        <translation>a imagem tem %1, grande demais para ser decodificada na memória</translation>
    </message>
    <message>
        <source>there is not enough memory to convert the picture</source>
        <translation>não há memória suficiente para converter a imagem</translation>
    </message>
    <message>
        <source>the file stops before its end</source>
        <translation>o arquivo termina antes do fim</translation>
    </message>
    <message>
        <source>not enough memory</source>
        <translation>memória insuficiente</translation>
    </message>
</context>
<context>
    <name>RemoveRetailModDialog</name>
    <message>
        <source>Remove Retail Mod...</source>
        <translation>Remover mod comercial...</translation>
    </message>
    <message>
        <source>&amp;Mod To Remove:</source>
        <translation>&amp;Mod a remover:</translation>
    </message>
    <message>
        <source>Path:</source>
        <translation>Caminho:</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Remover</translation>
    </message>
</context>
<context>
    <name>RunningGameNote</name>
    <message>
        <source>%1 is running: it shows the new spray after you restart it.</source>
        <translation>%1 está em execução: o novo spray aparece depois que você reiniciar o jogo.</translation>
    </message>
</context>
<context>
    <name>SizeText</name>
    <message>
        <source>%1 wide x %2 high</source>
        <translation>%1 de largura x %2 de altura</translation>
    </message>
</context>
<context>
    <name>SprayCollection</name>
    <message>
        <source>&lt;Favorites&gt;</source>
        <translation>&lt;Favoritos&gt;</translation>
    </message>
</context>
<context>
    <name>SprayColours</name>
    <message>
        <source>One-colour spray: the game draws it in this colour, each pixel&apos;s palette index as its opacity</source>
        <translation>Spray de uma cor: o jogo o desenha nesta cor, com o índice de paleta de cada pixel como sua opacidade</translation>
    </message>
    <message>
        <source>The game will draw this as a one-colour spray, because its last palette entry is not pure blue (0, 0, 255). Import it again with Import Picture to keep its colours.</source>
        <translation>O jogo vai desenhar este bitmap como um spray de uma cor, porque a última entrada da paleta não é azul puro (0, 0, 255). Importe-o de novo com Importar imagem para manter as cores.</translation>
    </message>
</context>
<context>
    <name>SprayInstaller</name>
    <message numerus="yes">
        <source>%1 milliseconds</source>
        <extracomment>How long the tool was given, after &quot;within&quot;; %1 is the number, and the form is its own.</extracomment>
        <translation>
            <numerusform>%1 milissegundo</numerusform>
            <numerusform>%1 milissegundos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 second</source>
        <extracomment>How long the tool was given, after &quot;within&quot;; %1 is the number, and the form is its own.</extracomment>
        <translation>
            <numerusform>%1 segundo</numerusform>
            <numerusform>%1 segundos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 seconds</source>
        <translation>
            <numerusform>%1 segundo</numerusform>
            <numerusform>%1 segundos</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 could not build the spray:
%2</source>
        <translation>%1 não conseguiu gerar o spray:
%2</translation>
    </message>
    <message>
        <source>%1 ended abnormally and did not build the spray.</source>
        <translation>%1 terminou de forma anormal e não gerou o spray.</translation>
    </message>
    <message>
        <source>%1 could not build the spray.
Exit status: %2</source>
        <translation>%1 não conseguiu gerar o spray.
Código de saída: %2</translation>
    </message>
    <message>
        <source>%1 finished but did not write the spray&apos;s WAD file.</source>
        <translation>%1 terminou, mas não gravou o arquivo WAD do spray.</translation>
    </message>
    <message>
        <source>more than 20,480 bytes</source>
        <translation>mais de 20.480 bytes</translation>
    </message>
    <message>
        <source>The ZAVEX folder
%1
holds a double quote or a line break in its path, which cannot be handed to %2.
Move ZAVEX to a folder without them.</source>
        <translation>O caminho da pasta do ZAVEX
%1
contém aspas duplas ou uma quebra de linha, que não podem ser passadas para %2.
Mova o ZAVEX para uma pasta sem elas.</translation>
    </message>
    <message>
        <source>The spray
%1
cannot be compiled: its path holds a double quote or a line break, which cannot be handed to %2.
Rename the file or its folder.</source>
        <translation>O spray
%1
não pode ser compilado: o caminho dele contém aspas duplas ou uma quebra de linha, que não podem ser passadas para %2.
Renomeie o arquivo ou a pasta dele.</translation>
    </message>
    <message>
        <source>Error creating temporary script file.</source>
        <translation>Erro ao criar o arquivo temporário de script.</translation>
    </message>
    <message>
        <source>Error creating temporary wad file.</source>
        <translation>Erro ao criar o arquivo WAD temporário.</translation>
    </message>
    <message>
        <source>Error writing temporary script file.</source>
        <translation>Erro ao gravar o arquivo temporário de script.</translation>
    </message>
    <message>
        <source>Cannot find %1.
Make sure it is in the ZAVEX folder.</source>
        <translation>Não foi possível encontrar %1.
Verifique se ele está na pasta do ZAVEX.</translation>
    </message>
    <message>
        <source>An unexpected error occurred while trying to execute %1.
Error#: %2</source>
        <translation>Ocorreu um erro inesperado ao tentar executar %1.
Erro nº: %2</translation>
    </message>
    <message>
        <source>%1 did not finish within %2 and was stopped.
The spray was not created.</source>
        <translation>%1 não terminou em %2 e foi interrompido.
O spray não foi criado.</translation>
    </message>
    <message>
        <source>%1 was stopped before it finished.
The spray was not created.</source>
        <translation>%1 foi interrompido antes de terminar.
O spray não foi criado.</translation>
    </message>
    <message>
        <source>%1 finished, but the game would not load the WAD file it wrote:
%2</source>
        <translation>%1 terminou, mas o jogo não carregaria o arquivo WAD que ele gravou:
%2</translation>
    </message>
    <message>
        <source>An unexpected error occurred after executing %1.
Error#: %2
%3</source>
        <translation>Ocorreu um erro inesperado depois de executar %1.
Erro nº: %2
%3</translation>
    </message>
    <message>
        <source>The spray
%1
no longer meets the spray rules (%2) and was not installed.
Select it again to see what changed.</source>
        <translation>O spray
%1
não atende mais às regras de sprays (%2) e não foi instalado.
Selecione-o de novo para ver o que mudou.</translation>
    </message>
    <message>
        <source>The spray
%1
is not a regular file.</source>
        <translation>O spray
%1
não é um arquivo comum.</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 não é um arquivo comum</translation>
    </message>
    <message>
        <source>%1 is a link; Zavex replaces links but never writes through them</source>
        <translation>%1 é um link; o Zavex substitui links, mas nunca grava através deles</translation>
    </message>
    <message>
        <source>Error#: %1</source>
        <translation>Erro nº: %1</translation>
    </message>
    <message>
        <source>An unexpected error occurred after executing %1.</source>
        <translation>Ocorreu um erro inesperado depois de executar %1.</translation>
    </message>
    <message>
        <source>The WAD spray &quot;%1&quot; could not be copied to %2.</source>
        <translation>Não foi possível copiar o spray WAD &quot;%1&quot; para %2.</translation>
    </message>
    <message>
        <source>The spray cache of %1 could not be deleted.</source>
        <translation>Não foi possível excluir o cache de sprays de %1.</translation>
    </message>
    <message>
        <source>The game&apos;s own spray could not be restored for %1.</source>
        <translation>Não foi possível restaurar o spray do próprio jogo para %1.</translation>
    </message>
</context>
<context>
    <name>SprayRules</name>
    <message>
        <source>Height %1 is not a multiple of %2</source>
        <translation>A altura %1 não é múltipla de %2</translation>
    </message>
    <message>
        <source>Height %1 is more than %2, the tallest spray the game loads</source>
        <translation>A altura %1 é maior que %2, o spray mais alto que o jogo carrega</translation>
    </message>
    <message>
        <source>Height %1 is less than %2, the smallest side a spray may have</source>
        <translation>A altura %1 é menor que %2, o menor lado que um spray pode ter</translation>
    </message>
    <message>
        <source>Width %1 is not a multiple of %2</source>
        <translation>A largura %1 não é múltipla de %2</translation>
    </message>
    <message>
        <source>Width %1 is more than %2, the widest spray the game loads</source>
        <translation>A largura %1 é maior que %2, o spray mais largo que o jogo carrega</translation>
    </message>
    <message>
        <source>Width %1 is less than %2, the smallest side a spray may have</source>
        <translation>A largura %1 é menor que %2, o menor lado que um spray pode ter</translation>
    </message>
    <message numerus="yes">
        <source>%1 x %2 x %n-bits%3</source>
        <extracomment>The info line: height %1, width %2 and bits per pixel %n. %1 and %2 end in &quot;*&quot; where that side breaks its rule; %3 is &quot;*&quot; where the depth does, or nothing.</extracomment>
        <translation>
            <numerusform>%1 x %2 x %n bit%3</numerusform>
            <numerusform>%1 x %2 x %n bits%3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 x %2 x %n-bit%3</source>
        <translation>
            <numerusform>%1 x %2 x %n bit%3</numerusform>
            <numerusform>%1 x %2 x %n bits%3</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 = %2 pixels; the game takes at most %3 (a spray file of at most 20 KB)</source>
        <translation>%1 = %2 pixels; o jogo aceita no máximo %3 (um arquivo de spray de no máximo 20 KB)</translation>
    </message>
    <message numerus="yes">
        <source>%n bit per pixel; sprays need %1 (256 colours)</source>
        <translation>
            <numerusform>%n bit por pixel; sprays precisam de %1 (256 cores)</numerusform>
            <numerusform>%n bits por pixel; sprays precisam de %1 (256 cores)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n bits per pixel; sprays need %1 (256 colours)</source>
        <translation>
            <numerusform>%n bit por pixel; sprays precisam de %1 (256 cores)</numerusform>
            <numerusform>%n bits por pixel; sprays precisam de %1 (256 cores)</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>StoredSettings</name>
    <message numerus="yes">
        <source>%n retail mod</source>
        <translation>
            <numerusform>%n mod comercial</numerusform>
            <numerusform>%n mods comerciais</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n retail mods</source>
        <translation>
            <numerusform>%n mods comerciais</numerusform>
            <numerusform>%n mods comerciais</numerusform>
        </translation>
    </message>
    <message>
        <source>Line %1 of the settings file
%2
reads &quot;%3&quot;, which is no number of retail mods.</source>
        <translation>A linha %1 do arquivo de configurações
%2
diz &quot;%3&quot;, o que não é um número de mods comerciais.</translation>
    </message>
    <message>
        <source>Line %1 of the settings file
%2
reads &quot;%3&quot;, but line %4 holds %5.</source>
        <translation>A linha %1 do arquivo de configurações
%2
diz &quot;%3&quot;, mas a linha %4 contém %5.</translation>
    </message>
    <message>
        <source>Line %1 of the settings file
%2
reads &quot;%3&quot;, but the file holds no retail mods.</source>
        <translation>A linha %1 do arquivo de configurações
%2
diz &quot;%3&quot;, mas o arquivo não contém nenhum mod comercial.</translation>
    </message>
    <message>
        <source>The settings file
%1
has no RetailModCount line, but line %2 holds %3.</source>
        <translation>O arquivo de configurações
%1
não tem a linha RetailModCount, mas a linha %2 contém %3.</translation>
    </message>
    <message>
        <source>The settings file
%1
has no RetailModCount line, but the file holds no retail mods.</source>
        <translation>O arquivo de configurações
%1
não tem a linha RetailModCount, mas também não contém nenhum mod comercial.</translation>
    </message>
    <message>
        <source>The settings file
%1
is larger than %2 MB, far more than any settings Zavex writes.</source>
        <translation>O arquivo de configurações
%1
tem mais de %2 MB, muito mais do que quaisquer configurações que o Zavex grava.</translation>
    </message>
    <message>
        <source>Zavex starts without stored settings. The damaged file is kept as
%1</source>
        <translation>O Zavex inicia sem configurações salvas. O arquivo danificado foi guardado como
%1</translation>
    </message>
    <message>
        <source>Zavex starts without stored settings. A copy of the damaged file could not be made: %1</source>
        <translation>O Zavex inicia sem configurações salvas. Não foi possível fazer uma cópia do arquivo danificado: %1</translation>
    </message>
    <message>
        <source>Zavex starts with your folders and without the retail mods. The damaged file is kept as
%1</source>
        <translation>O Zavex inicia com suas pastas e sem os mods comerciais. O arquivo danificado foi guardado como
%1</translation>
    </message>
    <message>
        <source>Zavex starts with your folders and without the retail mods. A copy of the damaged file could not be made: %1</source>
        <translation>O Zavex inicia com suas pastas e sem os mods comerciais. Não foi possível fazer uma cópia do arquivo danificado: %1</translation>
    </message>
</context>
<context>
    <name>SuggestedSize</name>
    <message>
        <source>Height: %1
Width: %2

Adjusting the selected bitmap to these dimensions should make it a valid size and will keep the aspect ratio the same (if possible).</source>
        <translation>Altura: %1
Largura: %2

Ajustar o bitmap selecionado a estas dimensões deve deixá-lo com um tamanho válido e manterá a proporção (se possível).</translation>
    </message>
    <message>
        <source>You will need to change it to an 8-bit bitmap as well.</source>
        <translation>Você também precisará convertê-lo em um bitmap de 8 bits.</translation>
    </message>
    <message>
        <source>Also, don&apos;t forget to make sure that the last palette entry is blue.</source>
        <translation>E não se esqueça de verificar se a última entrada da paleta é azul.</translation>
    </message>
</context>
</TS>
