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
    <name>SprayCollection</name>
    <message>
        <source>&lt;Favorites&gt;</source>
        <translation>&lt;Favoritos&gt;</translation>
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
</TS>
