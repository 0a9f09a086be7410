<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="zh_CN">
<context>
    <name>Alerts</name>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>Credits</name>
    <message>
        <source>The word list, built from the sources below, is distributed under the Creative Commons Attribution-ShareAlike 4.0 licence</source>
        <translation>单词列表由以下来源构建，依据知识共享 署名-相同方式共享 4.0 许可协议发布</translation>
    </message>
    <message>
        <source>WordNet 3.0: words, parts of speech, English meanings and examples</source>
        <translation>WordNet 3.0：单词、词性、英文释义和例句</translation>
    </message>
    <message>
        <source>JMdict: Japanese meanings</source>
        <translation>JMdict：日语释义</translation>
    </message>
    <message>
        <source>FreeDict English–Japanese (FreeDict + WikDict, from Wiktionary)</source>
        <translation>FreeDict 英日词典（FreeDict + WikDict，源自 Wiktionary）</translation>
    </message>
    <message>
        <source>ECDICT: Chinese meanings and the exam word lists</source>
        <translation>ECDICT：中文释义与考试词汇表</translation>
    </message>
    <message>
        <source>wordfreq: how common each word is</source>
        <translation>wordfreq：每个单词的常用程度</translation>
    </message>
    <message>
        <source>The CMU Pronouncing Dictionary: US phonetics</source>
        <translation>CMU 发音词典：美式音标</translation>
    </message>
    <message>
        <source>espeak-ng: UK phonetics and the speech of words without a recording</source>
        <translation>espeak-ng：英式音标及无录音单词的语音</translation>
    </message>
    <message>
        <source>LaBSE: checking each meaning against its English sense</source>
        <translation>LaBSE：将每条释义与英文词义核对</translation>
    </message>
</context>
<context>
    <name>LanguagePicker</name>
    <message>
        <source>Choose a language</source>
        <translation>选择语言</translation>
    </message>
</context>
<context>
    <name>PartOfSpeech</name>
    <message>
        <source>noun</source>
        <translation>名词</translation>
    </message>
    <message>
        <source>verb</source>
        <translation>动词</translation>
    </message>
    <message>
        <source>adjective</source>
        <translation>形容词</translation>
    </message>
    <message>
        <source>adverb</source>
        <translation>副词</translation>
    </message>
</context>
<context>
    <name>Problems</name>
    <message>
        <source>The disk could not be written.</source>
        <translation>无法写入磁盘。</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>磁盘已满。</translation>
    </message>
    <message>
        <source>The word list could not be written.</source>
        <translation>无法写入单词列表。</translation>
    </message>
    <message>
        <source>The word list file belongs to another program.</source>
        <translation>单词列表文件属于其他程序。</translation>
    </message>
    <message>
        <source>The word list file cannot be opened.</source>
        <translation>无法打开单词列表文件。</translation>
    </message>
    <message>
        <source>The word list file is a symbolic link.</source>
        <translation>单词列表文件是一个符号链接。</translation>
    </message>
    <message>
        <source>The word list file is damaged.</source>
        <translation>单词列表文件已损坏。</translation>
    </message>
    <message>
        <source>The word list is not available.</source>
        <translation>单词列表不可用。</translation>
    </message>
    <message>
        <source>The word list is read-only.</source>
        <translation>单词列表为只读。</translation>
    </message>
    <message>
        <source>That is not a file.</source>
        <translation>这不是文件。</translation>
    </message>
    <message>
        <source>The catalogue has not arrived yet; try again in a moment.</source>
        <translation>词库尚未载入，请稍后再试。</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>无法读取该文件。</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>文件不存在。</translation>
    </message>
    <message>
        <source>The file has no usable line.</source>
        <translation>文件中没有可用的行。</translation>
    </message>
    <message>
        <source>The file has no words.</source>
        <translation>文件中没有单词。</translation>
    </message>
    <message>
        <source>The file is UTF-16 text; save it as UTF-8.</source>
        <translation>该文件是 UTF-16 文本，请另存为 UTF-8。</translation>
    </message>
    <message>
        <source>The file is not text.</source>
        <translation>该文件不是文本。</translation>
    </message>
    <message>
        <source>Another word is being saved.</source>
        <translation>正在保存另一个单词。</translation>
    </message>
    <message>
        <source>no word</source>
        <translation>没有单词</translation>
    </message>
    <message>
        <source>the word holds a line break</source>
        <translation>单词中含有换行</translation>
    </message>
    <message>
        <source>not in the catalogue, and no meaning given</source>
        <translation>词库中没有，也没有给出释义</translation>
    </message>
    <message>
        <source>The file is not UTF-8 text (line %1).</source>
        <translation>该文件不是 UTF-8 文本（第 %1 行）。</translation>
    </message>
    <message>
        <source>A quote opened on line %1 is never closed.</source>
        <translation>第 %1 行的引号没有闭合。</translation>
    </message>
    <message>
        <source>The file %1 beside the word list is not a regular file.</source>
        <translation>单词列表旁的 %1 不是普通文件。</translation>
    </message>
    <message>
        <source>The file %1 beside the word list cannot be read.</source>
        <translation>无法读取单词列表旁的 %1。</translation>
    </message>
    <message>
        <source>The file %1 beside the word list belongs to another database.</source>
        <translation>单词列表旁的 %1 属于另一个数据库。</translation>
    </message>
    <message>
        <source>the word is longer than %1 bytes</source>
        <translation>单词超过 %1 字节</translation>
    </message>
    <message>
        <source>a text is longer than %1 bytes</source>
        <translation>有文本超过 %1 字节</translation>
    </message>
    <message>
        <source>repeats line %1</source>
        <translation>与第 %1 行重复</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Word lists (*.csv *.tsv *.txt)</source>
        <translation>单词列表 (*.csv *.tsv *.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>所有文件 (*)</translation>
    </message>
</context>
<context>
    <name>SaveAlerts</name>
    <message>
        <source>Added</source>
        <translation>已添加</translation>
    </message>
    <message>
        <source>We recommend you add more words to Remember list.</source>
        <translation>建议你向记忆列表添加更多单词。</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>未保存</translation>
    </message>
</context>
<context>
    <name>tessary::AboutView</name>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>High-contrast cards</source>
        <translation>高对比度卡片</translation>
    </message>
    <message>
        <source>The words</source>
        <translation>词汇来源</translation>
    </message>
    <message>
        <source>Libraries and fonts</source>
        <translation>库与字体</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>tessary::ExportAction</name>
    <message>
        <source>Export words</source>
        <translation>导出单词</translation>
    </message>
    <message>
        <source>Not exported</source>
        <translation>未导出</translation>
    </message>
    <message>
        <source>Exported</source>
        <translation>已导出</translation>
    </message>
    <message>
        <source>No file was changed.</source>
        <translation>没有文件被更改。</translation>
    </message>
    <message>
        <source>1 word written to %1.</source>
        <translation>已将 1 个单词写入 %1。</translation>
    </message>
    <message>
        <source>%1 words written to %2.</source>
        <translation>已将 %1 个单词写入 %2。</translation>
    </message>
</context>
<context>
    <name>tessary::FindPanel</name>
    <message>
        <source>Find a word or a meaning</source>
        <translation>查找单词或释义</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Found words</source>
        <translation>找到的单词</translation>
    </message>
    <message>
        <source>No word found</source>
        <translation>未找到单词</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>1 个单词</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>%1 个单词</translation>
    </message>
</context>
<context>
    <name>tessary::FirstRun</name>
    <message>
        <source>What's new</source>
        <translation>新功能</translation>
    </message>
    <message>
        <source>Fastest learning</source>
        <translation>最快的学习方式</translation>
    </message>
    <message>
        <source>This is the fastest way for you to learn any English word.</source>
        <translation>这是学习任何英语单词最快的方法。</translation>
    </message>
    <message>
        <source>22.000+ academic words</source>
        <translation>22,000+ 学术词汇</translation>
    </message>
    <message>
        <source>Our library includes upto 22.000+ words in IELTS, TOEFL and TOEIC test.</source>
        <translation>词库收录 IELTS、TOEFL 和 TOEIC 考试中的 22,000 多个单词。</translation>
    </message>
    <message>
        <source>Multilanguages</source>
        <translation>多语言</translation>
    </message>
    <message>
        <source>English, Chinese, Japanese, Korean, Vietnamese and more in the future.</source>
        <translation>英语、中文、日语、韩语、越南语，未来还会更多。</translation>
    </message>
    <message>
        <source>Let's start</source>
        <translation>开始吧</translation>
    </message>
    <message>
        <source>Meaning language</source>
        <translation>释义语言</translation>
    </message>
    <message>
        <source>Tap here to change the words' meaning language</source>
        <translation>点击这里更改单词释义的语言</translation>
    </message>
    <message>
        <source>Your favorite words</source>
        <translation>你喜欢的单词</translation>
    </message>
    <message>
        <source>Tap here to add this word to remember list.</source>
        <translation>点击这里，把这个单词添加到记忆列表。</translation>
    </message>
    <message>
        <source>Pronunciation</source>
        <translation>发音</translation>
    </message>
    <message>
        <source>Tap the word or the speaker to listen pronunciation again.</source>
        <translation>点击单词或扬声器，再听一遍发音。</translation>
    </message>
</context>
<context>
    <name>tessary::ImportAction</name>
    <message>
        <source>Import words</source>
        <translation>导入单词</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>没有做任何更改。</translation>
    </message>
    <message>
        <source>1 word added</source>
        <translation>已添加 1 个单词</translation>
    </message>
    <message>
        <source>%1 words added</source>
        <translation>已添加 %1 个单词</translation>
    </message>
    <message>
        <source>%1 matched in the catalogue, %2 kept as your own words.</source>
        <translation>%1 个与词库匹配，%2 个作为你自己的单词保存。</translation>
    </message>
    <message>
        <source>%1 already in your list.</source>
        <translation>%1 个已在你的列表中。</translation>
    </message>
    <message>
        <source>%1 rejected:</source>
        <translation>%1 个未能导入：</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>第 %1 行</translation>
    </message>
    <message>
        <source>and %1 more.</source>
        <translation>另有 %1 个。</translation>
    </message>
    <message>
        <source>Not imported</source>
        <translation>未导入</translation>
    </message>
    <message>
        <source>Imported</source>
        <translation>已导入</translation>
    </message>
</context>
<context>
    <name>tessary::ListFilterBar</name>
    <message>
        <source>Filter the list (Ctrl+L)</source>
        <translation>筛选列表 (Ctrl+L)</translation>
    </message>
    <message>
        <source>Filter the list</source>
        <translation>筛选列表</translation>
    </message>
    <message>
        <source>Spelling or meaning</source>
        <translation>拼写或释义</translation>
    </message>
</context>
<context>
    <name>tessary::MenuViewController</name>
    <message>
        <source>Flash card</source>
        <translation>单词卡</translation>
    </message>
    <message>
        <source>Remember</source>
        <translation>记忆列表</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>About</source>
        <translation>关于</translation>
    </message>
</context>
<context>
    <name>tessary::OwnWordsBar</name>
    <message>
        <source>Find</source>
        <translation>查找</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
</context>
<context>
    <name>tessary::PlayViewController</name>
    <message>
        <source>Updating new words...</source>
        <translation>正在更新新单词...</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>欢迎</translation>
    </message>
    <message>
        <source>+ Add to remember list</source>
        <translation>+ 添加到记忆列表</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>菜单</translation>
    </message>
    <message>
        <source>Hear the word</source>
        <translation>听单词发音</translation>
    </message>
    <message>
        <source>Meaning language</source>
        <translation>释义语言</translation>
    </message>
    <message>
        <source>Hear the word again</source>
        <translation>再听一遍</translation>
    </message>
    <message>
        <source>Add to remember list</source>
        <translation>添加到记忆列表</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>卡片</translation>
    </message>
</context>
<context>
    <name>tessary::ProgressChart</name>
    <message>
        <source>Reviews a day, last 30 days</source>
        <translation>每日复习次数（最近 30 天）</translation>
    </message>
    <message>
        <source>today</source>
        <translation>今天</translation>
    </message>
    <message>
        <source>30 days ago</source>
        <translation>30 天前</translation>
    </message>
</context>
<context>
    <name>tessary::ProgressViewController</name>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Of your reviews of words already learnt, the share you remembered (not rated Again). The review aims to keep it at your desired retention.</source>
        <translation>在已学会单词的复习中，你记住的比例（未选“重来”）。复习会尽量让它保持在你期望的记忆率。</translation>
    </message>
    <message>
        <source>Reviews a day, last 30 days</source>
        <translation>每日复习次数（最近 30 天）</translation>
    </message>
    <message>
        <source>Due today: %1</source>
        <translation>今日待复习：%1</translation>
    </message>
    <message>
        <source>Reviewed today: %1</source>
        <translation>今日已复习：%1</translation>
    </message>
    <message>
        <source>Days in a row: %1</source>
        <translation>连续天数：%1</translation>
    </message>
    <message>
        <source>Retention, last 30 days: %1%</source>
        <translation>记忆率（最近 30 天）：%1%</translation>
    </message>
    <message>
        <source>Retention, last 30 days: none yet</source>
        <translation>记忆率（最近 30 天）：暂无</translation>
    </message>
</context>
<context>
    <name>tessary::RememberViewController</name>
    <message>
        <source>Remember</source>
        <translation>记忆列表</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>菜单</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>全部删除</translation>
    </message>
    <message>
        <source>Delete remember list 😢</source>
        <translation>删除记忆列表 😢</translation>
    </message>
    <message>
        <source>Do you want to delete all?</source>
        <translation>确定要全部删除吗？</translation>
    </message>
    <message>
        <source>%1 of %2 words</source>
        <translation>%1 / %2 个单词</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>1 个单词</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>%1 个单词</translation>
    </message>
    <message>
        <source>Your remember list is empty. Words you save from the cards show here.</source>
        <translation>你的记忆列表是空的。从卡片中保存的单词会显示在这里。</translation>
    </message>
    <message>
        <source>No saved word matches “%1”.</source>
        <translation>没有与“%1”匹配的已保存单词。</translation>
    </message>
</context>
<context>
    <name>tessary::ReviewLauncher</name>
    <message>
        <source>Review the saved words (Ctrl+R)</source>
        <translation>复习已保存的单词 (Ctrl+R)</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>复习</translation>
    </message>
    <message>
        <source>Review (none due)</source>
        <translation>复习（暂无到期）</translation>
    </message>
    <message>
        <source>Review (%1 due)</source>
        <translation>复习（%1 个到期）</translation>
    </message>
</context>
<context>
    <name>tessary::ReviewReminder</name>
    <message>
        <source>Words to review</source>
        <translation>有单词要复习</translation>
    </message>
    <message>
        <source>1 word is due today.</source>
        <translation>今天有 1 个单词要复习。</translation>
    </message>
    <message>
        <source>%1 words are due today.</source>
        <translation>今天有 %1 个单词要复习。</translation>
    </message>
</context>
<context>
    <name>tessary::ReviewViewController</name>
    <message>
        <source>Done</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Hear the word</source>
        <translation>听单词发音</translation>
    </message>
    <message>
        <source>Hear the word again</source>
        <translation>再听一遍</translation>
    </message>
    <message>
        <source>Show meaning</source>
        <translation>显示释义</translation>
    </message>
    <message>
        <source>Again</source>
        <translation>重来</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>困难</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>良好</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>简单</translation>
    </message>
    <message>
        <source>Getting your words ready...</source>
        <translation>正在准备你的单词...</translation>
    </message>
    <message>
        <source>%1 due · %2 new</source>
        <translation>%1 个到期 · %2 个新词</translation>
    </message>
    <message>
        <source>No words to review</source>
        <translation>没有要复习的单词</translation>
    </message>
    <message>
        <source>Add words to your remember list from the flash cards, then review them here.</source>
        <translation>先从单词卡把单词添加到记忆列表，再在这里复习。</translation>
    </message>
    <message>
        <source>Nothing to review now</source>
        <translation>现在没有要复习的内容</translation>
    </message>
    <message>
        <source>1 new word waits for tomorrow.</source>
        <translation>1 个新单词留到明天。</translation>
    </message>
    <message>
        <source>%1 new words wait for tomorrow.</source>
        <translation>%1 个新单词留到明天。</translation>
    </message>
    <message>
        <source>The next word is due at %1.</source>
        <translation>下一个单词在 %1 到期。</translation>
    </message>
    <message>
        <source>The next word is due tomorrow.</source>
        <translation>下一个单词明天到期。</translation>
    </message>
    <message>
        <source>The next word is due on %1.</source>
        <translation>下一个单词在 %1 到期。</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>未保存</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>复习</translation>
    </message>
    <message>
        <source>New words a day: %1</source>
        <translation>每天新词数：%1</translation>
    </message>
    <message>
        <source>Desired retention: %1%</source>
        <translation>目标记忆率：%1%</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>New words a day</source>
        <translation>每天新词数</translation>
    </message>
    <message>
        <source>Desired retention</source>
        <translation>目标记忆率</translation>
    </message>
    <message>
        <source>Higher keeps more words in mind, with more reviews a day.</source>
        <translation>越高记住的单词越多，但每天的复习也越多。</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>进度</translation>
    </message>
    <message>
        <source>Your progress (P)</source>
        <translation>你的进度 (P)</translation>
    </message>
    <message>
        <source>Daily reminder: %1</source>
        <translation>每日提醒：%1</translation>
    </message>
    <message>
        <source>Daily reminder: off</source>
        <translation>每日提醒：关闭</translation>
    </message>
    <message>
        <source>Daily reminder</source>
        <translation>每日提醒</translation>
    </message>
    <message>
        <source>A desktop notification at this time when words are due.</source>
        <translation>有单词要复习时，在这个时间发送桌面通知。</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>tessary::SettingViewController</name>
    <message>
        <source>Hide name</source>
        <translation>隐藏单词</translation>
    </message>
    <message>
        <source>Hide pronunciation</source>
        <translation>隐藏发音</translation>
    </message>
    <message>
        <source>Hide mean</source>
        <translation>隐藏释义</translation>
    </message>
    <message>
        <source>Lazy time</source>
        <translation>等待时间</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>口音</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>菜单</translation>
    </message>
    <message>
        <source>Choose an option!</source>
        <translation>请选择一项！</translation>
    </message>
</context>
<context>
    <name>tessary::WhatsNewSheet</name>
    <message>
        <source>Version %1</source>
        <translation>版本 %1</translation>
    </message>
</context>
<context>
    <name>tessary::WordTableView</name>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
</context>
</TS>