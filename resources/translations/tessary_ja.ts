<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="ja_JP">
<context>
    <name>Alerts</name>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Credits</name>
    <message>
        <source>The word list, built from the sources below, is distributed under the Creative Commons Attribution-ShareAlike 4.0 licence</source>
        <translation>単語リストは下記の資料から作られ、クリエイティブ・コモンズ 表示 - 継承 4.0 ライセンスで配布されています</translation>
    </message>
    <message>
        <source>WordNet 3.0: words, parts of speech, English meanings and examples</source>
        <translation>WordNet 3.0：単語、品詞、英語の意味と例文</translation>
    </message>
    <message>
        <source>JMdict: Japanese meanings</source>
        <translation>JMdict：日本語の意味</translation>
    </message>
    <message>
        <source>FreeDict English–Japanese (FreeDict + WikDict, from Wiktionary)</source>
        <translation>FreeDict 英和辞書（FreeDict + WikDict、Wiktionary より）</translation>
    </message>
    <message>
        <source>ECDICT: Chinese meanings and the exam word lists</source>
        <translation>ECDICT：中国語の意味と試験用の単語リスト</translation>
    </message>
    <message>
        <source>wordfreq: how common each word is</source>
        <translation>wordfreq：各単語の使用頻度</translation>
    </message>
    <message>
        <source>The CMU Pronouncing Dictionary: US phonetics</source>
        <translation>CMU 発音辞書：米国式の発音記号</translation>
    </message>
    <message>
        <source>espeak-ng: UK phonetics and the speech of words without a recording</source>
        <translation>espeak-ng：英国式の発音記号と、録音のない単語の音声</translation>
    </message>
    <message>
        <source>LaBSE: checking each meaning against its English sense</source>
        <translation>LaBSE：各訳語を英語の語義と照合</translation>
    </message>
</context>
<context>
    <name>LanguagePicker</name>
    <message>
        <source>Choose a language</source>
        <translation>言語を選択</translation>
    </message>
</context>
<context>
    <name>PartOfSpeech</name>
    <message>
        <source>noun</source>
        <translation>名詞</translation>
    </message>
    <message>
        <source>verb</source>
        <translation>動詞</translation>
    </message>
    <message>
        <source>adjective</source>
        <translation>形容詞</translation>
    </message>
    <message>
        <source>adverb</source>
        <translation>副詞</translation>
    </message>
</context>
<context>
    <name>Problems</name>
    <message>
        <source>The disk could not be written.</source>
        <translation>ディスクに書き込めませんでした。</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>ディスクがいっぱいです。</translation>
    </message>
    <message>
        <source>The word list could not be written.</source>
        <translation>単語リストを書き込めませんでした。</translation>
    </message>
    <message>
        <source>The word list file belongs to another program.</source>
        <translation>単語リストのファイルは別のプログラムのものです。</translation>
    </message>
    <message>
        <source>The word list file cannot be opened.</source>
        <translation>単語リストのファイルを開けません。</translation>
    </message>
    <message>
        <source>The word list file is a symbolic link.</source>
        <translation>単語リストのファイルはシンボリックリンクです。</translation>
    </message>
    <message>
        <source>The word list file is damaged.</source>
        <translation>単語リストのファイルが壊れています。</translation>
    </message>
    <message>
        <source>The word list is not available.</source>
        <translation>単語リストを使用できません。</translation>
    </message>
    <message>
        <source>The word list is read-only.</source>
        <translation>単語リストは読み取り専用です。</translation>
    </message>
    <message>
        <source>That is not a file.</source>
        <translation>これはファイルではありません。</translation>
    </message>
    <message>
        <source>The catalogue has not arrived yet; try again in a moment.</source>
        <translation>単語集がまだ届いていません。少ししてからもう一度お試しください。</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>ファイルを読み込めません。</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>ファイルがありません。</translation>
    </message>
    <message>
        <source>The file has no usable line.</source>
        <translation>使える行がファイルにありません。</translation>
    </message>
    <message>
        <source>The file has no words.</source>
        <translation>ファイルに単語がありません。</translation>
    </message>
    <message>
        <source>The file is UTF-16 text; save it as UTF-8.</source>
        <translation>ファイルは UTF-16 のテキストです。UTF-8 で保存し直してください。</translation>
    </message>
    <message>
        <source>The file is not text.</source>
        <translation>ファイルがテキストではありません。</translation>
    </message>
    <message>
        <source>Another word is being saved.</source>
        <translation>別の単語を保存しています。</translation>
    </message>
    <message>
        <source>no word</source>
        <translation>単語がありません</translation>
    </message>
    <message>
        <source>the word holds a line break</source>
        <translation>単語に改行が含まれています</translation>
    </message>
    <message>
        <source>not in the catalogue, and no meaning given</source>
        <translation>単語集になく、意味も書かれていません</translation>
    </message>
    <message>
        <source>The file is not UTF-8 text (line %1).</source>
        <translation>ファイルが UTF-8 のテキストではありません（%1行目）。</translation>
    </message>
    <message>
        <source>A quote opened on line %1 is never closed.</source>
        <translation>%1行目で開いた引用符が閉じられていません。</translation>
    </message>
    <message>
        <source>The file %1 beside the word list is not a regular file.</source>
        <translation>単語リストの隣の %1 は通常のファイルではありません。</translation>
    </message>
    <message>
        <source>The file %1 beside the word list cannot be read.</source>
        <translation>単語リストの隣の %1 を読み込めません。</translation>
    </message>
    <message>
        <source>The file %1 beside the word list belongs to another database.</source>
        <translation>単語リストの隣の %1 は別のデータベースのものです。</translation>
    </message>
    <message>
        <source>the word is longer than %1 bytes</source>
        <translation>単語が %1 バイトを超えています</translation>
    </message>
    <message>
        <source>a text is longer than %1 bytes</source>
        <translation>テキストが %1 バイトを超えています</translation>
    </message>
    <message>
        <source>repeats line %1</source>
        <translation>%1行目と重複しています</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Word lists (*.csv *.tsv *.txt)</source>
        <translation>単語リスト (*.csv *.tsv *.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>すべてのファイル (*)</translation>
    </message>
</context>
<context>
    <name>SaveAlerts</name>
    <message>
        <source>Added</source>
        <translation>追加しました</translation>
    </message>
    <message>
        <source>We recommend you add more words to Remember list.</source>
        <translation>暗記リストにもっと単語を追加しましょう。</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>保存できませんでした</translation>
    </message>
</context>
<context>
    <name>tessary::AboutView</name>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
    <message>
        <source>High-contrast cards</source>
        <translation>ハイコントラストのカード</translation>
    </message>
    <message>
        <source>The words</source>
        <translation>単語データ</translation>
    </message>
    <message>
        <source>Libraries and fonts</source>
        <translation>ライブラリとフォント</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>tessary::ExportAction</name>
    <message>
        <source>Export words</source>
        <translation>単語を書き出す</translation>
    </message>
    <message>
        <source>Not exported</source>
        <translation>書き出せませんでした</translation>
    </message>
    <message>
        <source>Exported</source>
        <translation>書き出しました</translation>
    </message>
    <message>
        <source>No file was changed.</source>
        <translation>ファイルは変更されていません。</translation>
    </message>
    <message>
        <source>1 word written to %1.</source>
        <translation>1語を %1 に書き出しました。</translation>
    </message>
    <message>
        <source>%1 words written to %2.</source>
        <translation>%1語を %2 に書き出しました。</translation>
    </message>
</context>
<context>
    <name>tessary::FindPanel</name>
    <message>
        <source>Find a word or a meaning</source>
        <translation>単語または意味を検索</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>追加</translation>
    </message>
    <message>
        <source>Found words</source>
        <translation>見つかった単語</translation>
    </message>
    <message>
        <source>No word found</source>
        <translation>単語が見つかりません</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>1語</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>%1語</translation>
    </message>
</context>
<context>
    <name>tessary::FirstRun</name>
    <message>
        <source>What's new</source>
        <translation>新機能</translation>
    </message>
    <message>
        <source>Fastest learning</source>
        <translation>最速の学習</translation>
    </message>
    <message>
        <source>This is the fastest way for you to learn any English word.</source>
        <translation>どんな英単語も、いちばん速く覚えられる方法です。</translation>
    </message>
    <message>
        <source>22.000+ academic words</source>
        <translation>22,000語以上の学術語彙</translation>
    </message>
    <message>
        <source>Our library includes upto 22.000+ words in IELTS, TOEFL and TOEIC test.</source>
        <translation>IELTS・TOEFL・TOEIC の22,000語以上を収録しています。</translation>
    </message>
    <message>
        <source>Multilanguages</source>
        <translation>多言語対応</translation>
    </message>
    <message>
        <source>English, Chinese, Japanese, Korean, Vietnamese and more in the future.</source>
        <translation>英語、中国語、日本語、韓国語、ベトナム語。今後さらに増える予定です。</translation>
    </message>
    <message>
        <source>Let's start</source>
        <translation>はじめる</translation>
    </message>
    <message>
        <source>Meaning language</source>
        <translation>意味の言語</translation>
    </message>
    <message>
        <source>Tap here to change the words' meaning language</source>
        <translation>ここをタップすると、意味の言語を変えられます</translation>
    </message>
    <message>
        <source>Your favorite words</source>
        <translation>お気に入りの単語</translation>
    </message>
    <message>
        <source>Tap here to add this word to remember list.</source>
        <translation>ここをタップすると、この単語を暗記リストに追加できます。</translation>
    </message>
    <message>
        <source>Pronunciation</source>
        <translation>発音</translation>
    </message>
    <message>
        <source>Tap the word or the speaker to listen pronunciation again.</source>
        <translation>単語かスピーカーをタップすると、もう一度発音を聞けます。</translation>
    </message>
</context>
<context>
    <name>tessary::ImportAction</name>
    <message>
        <source>Import words</source>
        <translation>単語を読み込む</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>何も変更されていません。</translation>
    </message>
    <message>
        <source>1 word added</source>
        <translation>1語を追加しました</translation>
    </message>
    <message>
        <source>%1 words added</source>
        <translation>%1語を追加しました</translation>
    </message>
    <message>
        <source>%1 matched in the catalogue, %2 kept as your own words.</source>
        <translation>%1語は単語集と一致し、%2語はあなた自身の単語として保存しました。</translation>
    </message>
    <message>
        <source>%1 already in your list.</source>
        <translation>%1語はすでにリストにあります。</translation>
    </message>
    <message>
        <source>%1 rejected:</source>
        <translation>%1件は取り込めませんでした：</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>%1行目</translation>
    </message>
    <message>
        <source>and %1 more.</source>
        <translation>ほか %1件。</translation>
    </message>
    <message>
        <source>Not imported</source>
        <translation>読み込めませんでした</translation>
    </message>
    <message>
        <source>Imported</source>
        <translation>読み込みました</translation>
    </message>
</context>
<context>
    <name>tessary::ListFilterBar</name>
    <message>
        <source>Filter the list (Ctrl+L)</source>
        <translation>リストを絞り込む (Ctrl+L)</translation>
    </message>
    <message>
        <source>Filter the list</source>
        <translation>リストを絞り込む</translation>
    </message>
    <message>
        <source>Spelling or meaning</source>
        <translation>つづりまたは意味</translation>
    </message>
</context>
<context>
    <name>tessary::MenuViewController</name>
    <message>
        <source>Flash card</source>
        <translation>フラッシュカード</translation>
    </message>
    <message>
        <source>Remember</source>
        <translation>暗記リスト</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>About</source>
        <translation>このアプリについて</translation>
    </message>
</context>
<context>
    <name>tessary::OwnWordsBar</name>
    <message>
        <source>Find</source>
        <translation>検索</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>読み込み</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>書き出し</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
</context>
<context>
    <name>tessary::PlayViewController</name>
    <message>
        <source>Updating new words...</source>
        <translation>新しい単語を更新中...</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>ようこそ</translation>
    </message>
    <message>
        <source>+ Add to remember list</source>
        <translation>+ 暗記リストに追加</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>メニュー</translation>
    </message>
    <message>
        <source>Hear the word</source>
        <translation>単語を聞く</translation>
    </message>
    <message>
        <source>Meaning language</source>
        <translation>意味の言語</translation>
    </message>
    <message>
        <source>Hear the word again</source>
        <translation>もう一度聞く</translation>
    </message>
    <message>
        <source>Add to remember list</source>
        <translation>暗記リストに追加</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>カード</translation>
    </message>
</context>
<context>
    <name>tessary::ProgressChart</name>
    <message>
        <source>Reviews a day, last 30 days</source>
        <translation>1日の復習数（過去30日）</translation>
    </message>
    <message>
        <source>today</source>
        <translation>今日</translation>
    </message>
    <message>
        <source>30 days ago</source>
        <translation>30日前</translation>
    </message>
</context>
<context>
    <name>tessary::ProgressViewController</name>
    <message>
        <source>Progress</source>
        <translation>進捗</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Of your reviews of words already learnt, the share you remembered (not rated Again). The review aims to keep it at your desired retention.</source>
        <translation>覚えた単語の復習のうち、思い出せた（「もう一度」以外を選んだ）割合です。復習はこれを目標の定着率に保つように組まれます。</translation>
    </message>
    <message>
        <source>Reviews a day, last 30 days</source>
        <translation>1日の復習数（過去30日）</translation>
    </message>
    <message>
        <source>Due today: %1</source>
        <translation>今日の復習: %1</translation>
    </message>
    <message>
        <source>Reviewed today: %1</source>
        <translation>今日復習した数: %1</translation>
    </message>
    <message>
        <source>Days in a row: %1</source>
        <translation>連続日数: %1</translation>
    </message>
    <message>
        <source>Retention, last 30 days: %1%</source>
        <translation>定着率（過去30日）: %1%</translation>
    </message>
    <message>
        <source>Retention, last 30 days: none yet</source>
        <translation>定着率（過去30日）: まだありません</translation>
    </message>
</context>
<context>
    <name>tessary::RememberViewController</name>
    <message>
        <source>Remember</source>
        <translation>暗記リスト</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>メニュー</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>すべて削除</translation>
    </message>
    <message>
        <source>Delete remember list 😢</source>
        <translation>暗記リストを削除 😢</translation>
    </message>
    <message>
        <source>Do you want to delete all?</source>
        <translation>すべて削除しますか？</translation>
    </message>
    <message>
        <source>%1 of %2 words</source>
        <translation>%2語中%1語</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>1語</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>%1語</translation>
    </message>
    <message>
        <source>Your remember list is empty. Words you save from the cards show here.</source>
        <translation>暗記リストは空です。カードから保存した単語がここに表示されます。</translation>
    </message>
    <message>
        <source>No saved word matches “%1”.</source>
        <translation>「%1」に一致する保存済みの単語はありません。</translation>
    </message>
</context>
<context>
    <name>tessary::ReviewLauncher</name>
    <message>
        <source>Review the saved words (Ctrl+R)</source>
        <translation>保存した単語を復習 (Ctrl+R)</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>復習</translation>
    </message>
    <message>
        <source>Review (none due)</source>
        <translation>復習（期限の単語なし）</translation>
    </message>
    <message>
        <source>Review (%1 due)</source>
        <translation>復習（%1語）</translation>
    </message>
</context>
<context>
    <name>tessary::ReviewReminder</name>
    <message>
        <source>Words to review</source>
        <translation>復習する単語があります</translation>
    </message>
    <message>
        <source>1 word is due today.</source>
        <translation>今日復習する単語が1語あります。</translation>
    </message>
    <message>
        <source>%1 words are due today.</source>
        <translation>今日復習する単語が%1語あります。</translation>
    </message>
</context>
<context>
    <name>tessary::ReviewViewController</name>
    <message>
        <source>Done</source>
        <translation>完了</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>オプション</translation>
    </message>
    <message>
        <source>Hear the word</source>
        <translation>単語を聞く</translation>
    </message>
    <message>
        <source>Hear the word again</source>
        <translation>もう一度聞く</translation>
    </message>
    <message>
        <source>Show meaning</source>
        <translation>意味を表示</translation>
    </message>
    <message>
        <source>Again</source>
        <translation>もう一度</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>難しい</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>正解</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>簡単</translation>
    </message>
    <message>
        <source>Getting your words ready...</source>
        <translation>単語を準備しています...</translation>
    </message>
    <message>
        <source>%1 due · %2 new</source>
        <translation>期限 %1 · 新規 %2</translation>
    </message>
    <message>
        <source>No words to review</source>
        <translation>復習する単語がありません</translation>
    </message>
    <message>
        <source>Add words to your remember list from the flash cards, then review them here.</source>
        <translation>フラッシュカードから暗記リストに単語を追加して、ここで復習しましょう。</translation>
    </message>
    <message>
        <source>Nothing to review now</source>
        <translation>今は復習する単語がありません</translation>
    </message>
    <message>
        <source>1 new word waits for tomorrow.</source>
        <translation>新しい単語が1語、明日を待っています。</translation>
    </message>
    <message>
        <source>%1 new words wait for tomorrow.</source>
        <translation>新しい単語が%1語、明日を待っています。</translation>
    </message>
    <message>
        <source>The next word is due at %1.</source>
        <translation>次の単語は %1 に復習します。</translation>
    </message>
    <message>
        <source>The next word is due tomorrow.</source>
        <translation>次の単語は明日復習します。</translation>
    </message>
    <message>
        <source>The next word is due on %1.</source>
        <translation>次の単語は %1 に復習します。</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>保存できませんでした</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>復習</translation>
    </message>
    <message>
        <source>New words a day: %1</source>
        <translation>1日の新しい単語数：%1</translation>
    </message>
    <message>
        <source>Desired retention: %1%</source>
        <translation>目標の定着率：%1%</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>キャンセル</translation>
    </message>
    <message>
        <source>New words a day</source>
        <translation>1日の新しい単語数</translation>
    </message>
    <message>
        <source>Desired retention</source>
        <translation>目標の定着率</translation>
    </message>
    <message>
        <source>Higher keeps more words in mind, with more reviews a day.</source>
        <translation>高くすると覚えている単語が増えますが、1日の復習も増えます。</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>進捗</translation>
    </message>
    <message>
        <source>Your progress (P)</source>
        <translation>あなたの進捗 (P)</translation>
    </message>
    <message>
        <source>Daily reminder: %1</source>
        <translation>毎日のリマインダー: %1</translation>
    </message>
    <message>
        <source>Daily reminder: off</source>
        <translation>毎日のリマインダー: オフ</translation>
    </message>
    <message>
        <source>Daily reminder</source>
        <translation>毎日のリマインダー</translation>
    </message>
    <message>
        <source>A desktop notification at this time when words are due.</source>
        <translation>復習する単語があるとき、この時刻にデスクトップ通知でお知らせします。</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>オフ</translation>
    </message>
</context>
<context>
    <name>tessary::SettingViewController</name>
    <message>
        <source>Hide name</source>
        <translation>単語を隠す</translation>
    </message>
    <message>
        <source>Hide pronunciation</source>
        <translation>発音を隠す</translation>
    </message>
    <message>
        <source>Hide mean</source>
        <translation>意味を隠す</translation>
    </message>
    <message>
        <source>Lazy time</source>
        <translation>待ち時間</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>音声</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>メニュー</translation>
    </message>
    <message>
        <source>Choose an option!</source>
        <translation>選択してください</translation>
    </message>
</context>
<context>
    <name>tessary::WhatsNewSheet</name>
    <message>
        <source>Version %1</source>
        <translation>バージョン %1</translation>
    </message>
</context>
<context>
    <name>tessary::WordTableView</name>
    <message>
        <source>Delete</source>
        <translation>削除</translation>
    </message>
</context>
</TS>