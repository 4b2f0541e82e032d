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
    <name>GameRefusal</name>
    <message>
        <source>,</source>
        <extracomment>Sets the thousands apart in a number of bytes, as in &quot;20,480&quot;; may be a space.</extracomment>
        <translation>.</translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes, the game takes at most %2</source>
        <extracomment>A spray file&apos;s size; %1 is its number of bytes, which picks the form.</extracomment>
        <translation>
            <numerusform>%1 bytes, o jogo aceita no máximo %2</numerusform>
            <numerusform>%1 bytes, o jogo aceita no máximo %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 byte, the game takes at least %2</source>
        <extracomment>A spray file&apos;s size; %1 is its number of bytes, which picks the form.</extracomment>
        <translation>
            <numerusform>%1 byte, o jogo aceita no mínimo %2</numerusform>
            <numerusform>%1 bytes, o jogo aceita no mínimo %2</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 bytes, the game takes at least %2</source>
        <extracomment>A spray file&apos;s size; %1 is its number of bytes, which picks the form.</extracomment>
        <translation>
            <numerusform>%1 bytes, o jogo aceita no mínimo %2</numerusform>
            <numerusform>%1 bytes, o jogo aceita no mínimo %2</numerusform>
        </translation>
    </message>
    <message>
        <source>not a WAD3 file</source>
        <translation>não é um arquivo WAD3</translation>
    </message>
    <message>
        <source>no texture</source>
        <translation>nenhuma textura</translation>
    </message>
    <message numerus="yes">
        <source>%1 textures</source>
        <extracomment>What a spray file holds where the game takes one texture; %1 picks the form.</extracomment>
        <translation>
            <numerusform>%1 texturas</numerusform>
            <numerusform>%1 texturas</numerusform>
        </translation>
    </message>
    <message>
        <source>the directory is not at the end</source>
        <extracomment>The file&apos;s list of what it holds, which the game looks for at the file&apos;s end.</extracomment>
        <translation>o diretório não está no fim do arquivo</translation>
    </message>
    <message>
        <source>the texture&apos;s two sizes differ</source>
        <extracomment>The size the texture takes in the file and the size it unpacks to.</extracomment>
        <translation>os dois tamanhos da textura são diferentes</translation>
    </message>
    <message>
        <source>the texture lies outside its place in the file</source>
        <translation>a textura fica fora do seu lugar no arquivo</translation>
    </message>
    <message>
        <source>a lump of type %1, not a texture</source>
        <extracomment>%1 is the lump&apos;s type as a hexadecimal number, such as 0x42.</extracomment>
        <translation>uma entrada do tipo %1, e não uma textura</translation>
    </message>
    <message>
        <source>a compressed texture</source>
        <translation>uma textura compactada</translation>
    </message>
    <message>
        <source>the texture&apos;s header is cut short</source>
        <translation>o cabeçalho da textura está truncado</translation>
    </message>
    <message>
        <source>texture 0 wide, at least %1</source>
        <translation>textura com 0 de largura, no mínimo %1</translation>
    </message>
    <message>
        <source>texture 0 high, at least %1</source>
        <translation>textura com 0 de altura, no mínimo %1</translation>
    </message>
    <message>
        <source>texture %1 wide, at most %2</source>
        <extracomment>%1 is the texture&apos;s width in pixels, %2 the widest the game takes.</extracomment>
        <translation>textura com %1 de largura, no máximo %2</translation>
    </message>
    <message>
        <source>texture %1 high, at most %2</source>
        <extracomment>%1 is the texture&apos;s height in pixels, %2 the tallest the game takes.</extracomment>
        <translation>textura com %1 de altura, no máximo %2</translation>
    </message>
    <message>
        <source>mip levels not packed</source>
        <extracomment>The texture&apos;s four sizes (mipmaps) do not follow one another in the file.</extracomment>
        <translation>níveis de mipmap não contíguos</translation>
    </message>
    <message>
        <source>the texture is cut short</source>
        <translation>a textura está truncada</translation>
    </message>
    <message>
        <source>a palette of 0 colours</source>
        <translation>uma paleta de 0 cores</translation>
    </message>
    <message numerus="yes">
        <source>a palette of %1 colours, at most %2</source>
        <extracomment>%1 is the palette&apos;s number of colours, which picks the form; %2 the most the game takes.</extracomment>
        <translation>
            <numerusform>uma paleta de %1 cores, no máximo %2</numerusform>
            <numerusform>uma paleta de %1 cores, no máximo %2</numerusform>
        </translation>
    </message>
    <message>
        <source>the palette is cut short</source>
        <translation>a paleta está truncada</translation>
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
    <name>ImportPictureDialog</name>
    <message>
        <source>Import Picture</source>
        <translation>Importar imagem</translation>
    </message>
    <message>
        <source>Whole picture</source>
        <translation>Imagem inteira</translation>
    </message>
    <message>
        <source>Fill</source>
        <translation>Preencher</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>Personalizado</translation>
    </message>
    <message>
        <source>Turn right</source>
        <translation>Girar à direita</translation>
    </message>
    <message>
        <source>Turn the picture a quarter right (Ctrl+R)</source>
        <translation>Girar a imagem um quarto de volta à direita (Ctrl+R)</translation>
    </message>
    <message>
        <source>Turn left</source>
        <translation>Girar à esquerda</translation>
    </message>
    <message>
        <source>Turn the picture a quarter left (Ctrl+Shift+R)</source>
        <translation>Girar a imagem um quarto de volta à esquerda (Ctrl+Shift+R)</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>Espelhar</translation>
    </message>
    <message>
        <source>Mirror the picture left to right (Ctrl+M)</source>
        <translation>Espelhar a imagem da esquerda para a direita (Ctrl+M)</translation>
    </message>
    <message>
        <source>Smooth</source>
        <translation>Suave</translation>
    </message>
    <message>
        <source>Sharp pixels</source>
        <translation>Pixels nítidos</translation>
    </message>
    <message>
        <source>&amp;Dithering</source>
        <translation>&amp;Pontilhamento</translation>
    </message>
    <message>
        <source>Make the &amp;background transparent</source>
        <translation>Tornar o &amp;fundo transparente</translation>
    </message>
    <message>
        <source>Colour</source>
        <translation>Colorido</translation>
    </message>
    <message>
        <source>One colour</source>
        <translation>Uma cor</translation>
    </message>
    <message>
        <source>One colour: the game draws the spray in one colour, each pixel&apos;s opacity from the picture&apos;s (or from how dark it is)</source>
        <translation>Uma cor: o jogo desenha o spray em uma só cor, com a opacidade de cada pixel tirada da imagem (ou de quão escuro ele é)</translation>
    </message>
    <message>
        <source>In&amp;vert</source>
        <translation>In&amp;verter</translation>
    </message>
    <message>
        <source>Light parts of the picture opaque, dark ones clear</source>
        <translation>Partes claras da imagem opacas, as escuras transparentes</translation>
    </message>
    <message>
        <source>Checkerboard</source>
        <translation>Xadrez</translation>
    </message>
    <message>
        <source>Dark wall</source>
        <translation>Parede escura</translation>
    </message>
    <message>
        <source>Light wall</source>
        <translation>Parede clara</translation>
    </message>
    <message>
        <source>What the see-through parts are shown on</source>
        <translation>Sobre o que as partes transparentes são mostradas</translation>
    </message>
    <message>
        <source>How far from the corners&apos; colour a pixel may be and still be background</source>
        <translation>O quanto a cor de um pixel pode se afastar da cor dos cantos e ainda contar como fundo</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>Ta&amp;manho:</translation>
    </message>
    <message>
        <source>&amp;Fit:</source>
        <translation>&amp;Enquadramento:</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Tipo:</translation>
    </message>
    <message>
        <source>S&amp;caling:</source>
        <translation>Es&amp;cala:</translation>
    </message>
    <message>
        <source>Transparency:</source>
        <translation>Transparência:</translation>
    </message>
    <message>
        <source>&amp;Tolerance:</source>
        <translation>To&amp;lerância:</translation>
    </message>
    <message>
        <source>Backgr&amp;ound:</source>
        <translation>Fun&amp;do:</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nome:</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Salvar</translation>
    </message>
    <message>
        <source>Spray Colour</source>
        <translation>Cor do spray</translation>
    </message>
    <message>
        <source>Cannot show this size.</source>
        <translation>Não é possível mostrar este tamanho.</translation>
    </message>
    <message>
        <source>Please give the spray a file name without a folder.</source>
        <translation>Dê ao spray um nome de arquivo sem pasta.</translation>
    </message>
    <message>
        <source>There is no free name for &quot;%1&quot; in the spray folder. Please choose another name.</source>
        <translation>Não há nenhum nome livre para &quot;%1&quot; na pasta de sprays. Escolha outro nome.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already in the spray folder.
Save the spray as &quot;%2&quot; instead?</source>
        <translation>&quot;%1&quot; já está na pasta de sprays.
Salvar o spray como &quot;%2&quot;?</translation>
    </message>
    <message>
        <source>The spray could not be saved as
%1
%2</source>
        <translation>Não foi possível salvar o spray como
%1
%2</translation>
    </message>
    <message>
        <source>There is no free name for &quot;%1&quot; in the subfolder &quot;%2&quot;. Please choose another name.</source>
        <translation>Não há nenhum nome livre para &quot;%1&quot; na subpasta &quot;%2&quot;. Escolha outro nome.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is already in the subfolder &quot;%2&quot;.
Save the spray as &quot;%3&quot; instead?</source>
        <translation>&quot;%1&quot; já está na subpasta &quot;%2&quot;.
Salvar o spray como &quot;%3&quot;?</translation>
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
    <message>
        <source>Open</source>
        <translation>Abrir</translation>
    </message>
    <message>
        <source>Thank you for using ZAVEX!
Before the first use, you must set up your paths in the &quot;Locations&quot; menu.
See the ZAVEX documentation for help.</source>
        <translation>Obrigado por usar o ZAVEX!
Antes do primeiro uso, você precisa configurar seus caminhos no menu &quot;Pastas&quot;.
Consulte a documentação do ZAVEX para obter ajuda.</translation>
    </message>
    <message>
        <source>No Stored Settings Detected</source>
        <translation>Nenhuma configuração salva encontrada</translation>
    </message>
    <message>
        <source>Zavex found Half-Life in:
%1

Use this folder?</source>
        <translation>O Zavex encontrou o Half-Life em:
%1

Usar esta pasta?</translation>
    </message>
    <message>
        <source>Half-Life Found</source>
        <translation>Half-Life encontrado</translation>
    </message>
    <message>
        <source>Damaged Settings</source>
        <translation>Configurações danificadas</translation>
    </message>
    <message>
        <source>The stored spray folder path does not exist. Please set your spray folder location.</source>
        <translation>O caminho salvo da pasta de sprays não existe. Defina o local da sua pasta de sprays.</translation>
    </message>
    <message>
        <source>Path Not Found</source>
        <translation>Caminho não encontrado</translation>
    </message>
    <message>
        <source>The stored Half-Life folder path does not exist. Please set your Half-Life folder location.</source>
        <translation>O caminho salvo da pasta do Half-Life não existe. Defina o local da sua pasta do Half-Life.</translation>
    </message>
    <message>
        <source>The settings could not be saved to
%1
%2</source>
        <translation>Não foi possível salvar as configurações em
%1
%2</translation>
    </message>
    <message>
        <source>Settings Not Saved</source>
        <translation>Configurações não salvas</translation>
    </message>
    <message>
        <source>Out of memory.
Application must terminate.</source>
        <translation>Memória insuficiente.
O aplicativo precisa ser encerrado.</translation>
    </message>
    <message>
        <source>Cannot Allocate Memory</source>
        <translation>Não é possível alocar memória</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erro</translation>
    </message>
    <message numerus="yes">
        <source>Create Sprays was cancelled. %n mod has the new spray; every other mod keeps its old spray files.</source>
        <translation>
            <numerusform>A criação de sprays foi cancelada. %n mod tem o novo spray; todos os outros mods mantêm seus arquivos de spray antigos.</numerusform>
            <numerusform>A criação de sprays foi cancelada. %n mods têm o novo spray; todos os outros mods mantêm seus arquivos de spray antigos.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Create Sprays was cancelled. %n mods have the new spray; every other mod keeps its old spray files.</source>
        <translation>
            <numerusform>A criação de sprays foi cancelada. %n mods têm o novo spray; todos os outros mods mantêm seus arquivos de spray antigos.</numerusform>
            <numerusform>A criação de sprays foi cancelada. %n mods têm o novo spray; todos os outros mods mantêm seus arquivos de spray antigos.</numerusform>
        </translation>
    </message>
    <message>
        <source>Create Sprays</source>
        <translation>Criar sprays</translation>
    </message>
    <message>
        <source>Spray(s) created!</source>
        <translation>Spray(s) criado(s)!</translation>
    </message>
    <message>
        <source>Success</source>
        <translation>Sucesso</translation>
    </message>
    <message>
        <source>Restore the game&apos;s own spray for the selected mods?</source>
        <translation>Restaurar o spray original do jogo nos mods selecionados?</translation>
    </message>
    <message>
        <source>Restore Game Spray</source>
        <translation>Restaurar spray do jogo</translation>
    </message>
    <message>
        <source>The game&apos;s own spray is back for the selected mods: the game makes a new tempdecal.wad from its logo choice when it next starts.</source>
        <translation>O spray original do jogo voltou aos mods selecionados: o jogo cria um novo tempdecal.wad a partir do logotipo escolhido nele quando for iniciado de novo.</translation>
    </message>
    <message>
        <source>Compile To Wad...</source>
        <translation>Compilar para WAD...</translation>
    </message>
    <message>
        <source>Wad File (*.wad)</source>
        <translation>Arquivo WAD (*.wad)</translation>
    </message>
    <message>
        <source>Cannot find specified path.</source>
        <translation>Não foi possível encontrar o caminho especificado.</translation>
    </message>
    <message>
        <source>An unexpected error occurred.
Error#: %1</source>
        <translation>Ocorreu um erro inesperado.
Erro nº: %1</translation>
    </message>
    <message>
        <source>The WAD spray &quot;%1&quot; could not be copied to
%2
Error#: %3
%4</source>
        <translation>Não foi possível copiar o spray WAD &quot;%1&quot; para
%2
Erro nº: %3
%4</translation>
    </message>
    <message>
        <source>Spray created!</source>
        <translation>Spray criado!</translation>
    </message>
    <message>
        <source>&lt;Please set your spray folder&gt;</source>
        <translation>&lt;Defina sua pasta de sprays&gt;</translation>
    </message>
    <message>
        <source>Please set your spray folder.</source>
        <translation>Defina sua pasta de sprays.</translation>
    </message>
    <message>
        <source>No Spray Folder Set</source>
        <translation>Nenhuma pasta de sprays definida</translation>
    </message>
    <message>
        <source>Select your spray folder.
See the ZAVEX documentation for help.</source>
        <translation>Selecione sua pasta de sprays.
Consulte a documentação do ZAVEX para obter ajuda.</translation>
    </message>
    <message>
        <source>Not a spray the game loads: %1</source>
        <translation>Não é um spray que o jogo carrega: %1</translation>
    </message>
    <message>
        <source>Too large to preview</source>
        <translation>Grande demais para visualizar</translation>
    </message>
    <message>
        <source>File not found.</source>
        <translation>Arquivo não encontrado.</translation>
    </message>
    <message>
        <source>Error loading file.</source>
        <translation>Erro ao carregar o arquivo.</translation>
    </message>
    <message>
        <source>Bad Image Format</source>
        <translation>Formato de imagem inválido</translation>
    </message>
    <message numerus="yes">
        <source>%n pixel is transparent</source>
        <translation>
            <numerusform>%n pixel é transparente</numerusform>
            <numerusform>%n pixels são transparentes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n pixels are transparent</source>
        <translation>
            <numerusform>%n pixels são transparentes</numerusform>
            <numerusform>%n pixels são transparentes</numerusform>
        </translation>
    </message>
    <message>
        <source>Suggested Size</source>
        <translation>Tamanho sugerido</translation>
    </message>
    <message>
        <source>Pictures (%1)</source>
        <translation>Imagens (%1)</translation>
    </message>
    <message>
        <source>Import Picture</source>
        <translation>Importar imagem</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Todos os arquivos (*)</translation>
    </message>
    <message>
        <source>Cannot convert &quot;%1&quot;: the folder holds no pictures.</source>
        <translation>Não é possível converter &quot;%1&quot;: a pasta não contém imagens.</translation>
    </message>
    <message>
        <source>The spray for &quot;%1&quot; could not be saved as
%2
%3</source>
        <translation>Não foi possível salvar o spray de &quot;%1&quot; como
%2
%3</translation>
    </message>
    <message>
        <source>The clipboard holds no picture, and names no picture file.</source>
        <translation>A área de transferência não contém nenhuma imagem nem o nome de um arquivo de imagem.</translation>
    </message>
    <message>
        <source>Paste Picture</source>
        <translation>Colar imagem</translation>
    </message>
    <message>
        <source>The picture on the clipboard cannot be converted.</source>
        <translation>A imagem da área de transferência não pode ser convertida.</translation>
    </message>
    <message>
        <source>One or more mods have not been set because the source and destination would be the same file.Check your Locations settings to find the conflict.</source>
        <translation>Um ou mais mods não foram definidos porque a origem e o destino seriam o mesmo arquivo. Verifique suas configurações no menu &quot;Pastas&quot; para encontrar o conflito.</translation>
    </message>
    <message>
        <source>Source And Destination Are The Same</source>
        <translation>Origem e destino são o mesmo arquivo</translation>
    </message>
    <message>
        <source>Select your Half-Life folder.
See the ZAVEX documentation if you need help.</source>
        <translation>Selecione sua pasta do Half-Life.
Consulte a documentação do ZAVEX se precisar de ajuda.</translation>
    </message>
    <message>
        <source>This command will unset the Half-Life folder.
This feature is for retail mod users who have accidentally set the Half-Life folder.
Continue?</source>
        <translation>Este comando vai desfazer a definição da pasta do Half-Life.
Este recurso é para usuários de mods comerciais que definiram a pasta do Half-Life por engano.
Continuar?</translation>
    </message>
    <message>
        <source>Half-Life Is Not Installed</source>
        <translation>Half-Life não está instalado</translation>
    </message>
    <message>
        <source>The display name and the folder of a retail mod cannot contain a comma, a semicolon, a double quote or a line break.
Please choose another name or folder.</source>
        <translation>O nome de exibição e a pasta de um mod comercial não podem conter vírgula, ponto e vírgula, aspas duplas ou quebra de linha.
Escolha outro nome ou outra pasta.</translation>
    </message>
    <message>
        <source>Add Retail Mod...</source>
        <translation>Adicionar mod comercial...</translation>
    </message>
    <message>
        <source>A mod named &quot;%1&quot; is already in the mod list.
Add this retail mod under the same name?</source>
        <translation>Um mod chamado &quot;%1&quot; já está na lista de mods.
Adicionar este mod comercial com o mesmo nome?</translation>
    </message>
    <message>
        <source>The path:
&quot;%1&quot;
has already been added as &quot;%2&quot;</source>
        <translation>O caminho:
&quot;%1&quot;
já foi adicionado como &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Duplicate Retail Mod</source>
        <translation>Mod comercial duplicado</translation>
    </message>
    <message>
        <source>Pasted picture</source>
        <extracomment>The file name, without its ending, offered for a spray made from a pasted picture.</extracomment>
        <translation>Imagem colada</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translation>%1 já existe.
Deseja substituí-lo?</translation>
    </message>
    <message>
        <source>The spray
%1
no longer meets the spray rules (%2) and was not copied.
Select it again to see what changed.</source>
        <translation>O spray
%1
não atende mais às regras de sprays (%2) e não foi copiado.
Selecione-o de novo para ver o que mudou.</translation>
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
    <name>PreviewWidget</name>
    <message>
        <source>Error loading file.</source>
        <translation>Erro ao carregar o arquivo.</translation>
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
    <name>SprayFrameLabel</name>
    <message>
        <source>Drag to move the picture, the wheel or + and - to zoom it, the arrow keys to move it by one spray pixel</source>
        <translation>Arraste para mover a imagem; use a roda do mouse ou + e - para ampliá-la ou reduzi-la, e as setas para movê-la um pixel do spray</translation>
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
            <numerusform>%1 segundos</numerusform>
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
            <numerusform>%n bits por pixel; sprays precisam de %1 (256 cores)</numerusform>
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
