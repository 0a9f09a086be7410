<?xml version='1.0' encoding='utf-8'?>
<TS version="2.1" language="ko_KR">
<context>
    <name>Alerts</name>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>확인</translation>
    </message>
</context>
<context>
    <name>Credits</name>
    <message>
        <source>The word list, built from the sources below, is distributed under the Creative Commons Attribution-ShareAlike 4.0 licence</source>
        <translation>단어 목록은 아래 자료로 만들어졌으며 크리에이티브 커먼즈 저작자표시-동일조건변경허락 4.0 라이선스로 배포됩니다</translation>
    </message>
    <message>
        <source>WordNet 3.0: words, parts of speech, English meanings and examples</source>
        <translation>WordNet 3.0: 단어, 품사, 영어 뜻과 예문</translation>
    </message>
    <message>
        <source>JMdict: Japanese meanings</source>
        <translation>JMdict: 일본어 뜻</translation>
    </message>
    <message>
        <source>FreeDict English–Japanese (FreeDict + WikDict, from Wiktionary)</source>
        <translation>FreeDict 영일 사전 (FreeDict + WikDict, Wiktionary 기반)</translation>
    </message>
    <message>
        <source>ECDICT: Chinese meanings and the exam word lists</source>
        <translation>ECDICT: 중국어 뜻과 시험 단어 목록</translation>
    </message>
    <message>
        <source>wordfreq: how common each word is</source>
        <translation>wordfreq: 각 단어의 사용 빈도</translation>
    </message>
    <message>
        <source>The CMU Pronouncing Dictionary: US phonetics</source>
        <translation>CMU 발음 사전: 미국식 발음 기호</translation>
    </message>
    <message>
        <source>espeak-ng: UK phonetics and the speech of words without a recording</source>
        <translation>espeak-ng: 영국식 발음 기호와 녹음이 없는 단어의 음성</translation>
    </message>
    <message>
        <source>LaBSE: checking each meaning against its English sense</source>
        <translation>LaBSE: 각 뜻을 영어 의미와 대조</translation>
    </message>
</context>
<context>
    <name>LanguagePicker</name>
    <message>
        <source>Choose a language</source>
        <translation>언어 선택</translation>
    </message>
</context>
<context>
    <name>PartOfSpeech</name>
    <message>
        <source>noun</source>
        <translation>명사</translation>
    </message>
    <message>
        <source>verb</source>
        <translation>동사</translation>
    </message>
    <message>
        <source>adjective</source>
        <translation>형용사</translation>
    </message>
    <message>
        <source>adverb</source>
        <translation>부사</translation>
    </message>
</context>
<context>
    <name>Problems</name>
    <message>
        <source>The disk could not be written.</source>
        <translation>디스크에 쓸 수 없습니다.</translation>
    </message>
    <message>
        <source>The disk is full.</source>
        <translation>디스크가 가득 찼습니다.</translation>
    </message>
    <message>
        <source>The word list could not be written.</source>
        <translation>단어 목록을 기록할 수 없습니다.</translation>
    </message>
    <message>
        <source>The word list file belongs to another program.</source>
        <translation>단어 목록 파일이 다른 프로그램의 파일입니다.</translation>
    </message>
    <message>
        <source>The word list file cannot be opened.</source>
        <translation>단어 목록 파일을 열 수 없습니다.</translation>
    </message>
    <message>
        <source>The word list file is a symbolic link.</source>
        <translation>단어 목록 파일이 심볼릭 링크입니다.</translation>
    </message>
    <message>
        <source>The word list file is damaged.</source>
        <translation>단어 목록 파일이 손상되었습니다.</translation>
    </message>
    <message>
        <source>The word list is not available.</source>
        <translation>단어 목록을 사용할 수 없습니다.</translation>
    </message>
    <message>
        <source>The word list is read-only.</source>
        <translation>단어 목록이 읽기 전용입니다.</translation>
    </message>
    <message>
        <source>That is not a file.</source>
        <translation>파일이 아닙니다.</translation>
    </message>
    <message>
        <source>The catalogue has not arrived yet; try again in a moment.</source>
        <translation>단어장이 아직 도착하지 않았습니다. 잠시 후 다시 시도하세요.</translation>
    </message>
    <message>
        <source>The file cannot be read.</source>
        <translation>파일을 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>파일이 없습니다.</translation>
    </message>
    <message>
        <source>The file has no usable line.</source>
        <translation>파일에 쓸 수 있는 줄이 없습니다.</translation>
    </message>
    <message>
        <source>The file has no words.</source>
        <translation>파일에 단어가 없습니다.</translation>
    </message>
    <message>
        <source>The file is UTF-16 text; save it as UTF-8.</source>
        <translation>파일이 UTF-16 텍스트입니다. UTF-8로 저장하세요.</translation>
    </message>
    <message>
        <source>The file is not text.</source>
        <translation>파일이 텍스트가 아닙니다.</translation>
    </message>
    <message>
        <source>Another word is being saved.</source>
        <translation>다른 단어를 저장하는 중입니다.</translation>
    </message>
    <message>
        <source>no word</source>
        <translation>단어가 없음</translation>
    </message>
    <message>
        <source>the word holds a line break</source>
        <translation>단어에 줄바꿈이 있음</translation>
    </message>
    <message>
        <source>not in the catalogue, and no meaning given</source>
        <translation>단어장에 없고 뜻도 없음</translation>
    </message>
    <message>
        <source>The file is not UTF-8 text (line %1).</source>
        <translation>파일이 UTF-8 텍스트가 아닙니다(%1번째 줄).</translation>
    </message>
    <message>
        <source>A quote opened on line %1 is never closed.</source>
        <translation>%1번째 줄에서 연 따옴표가 닫히지 않았습니다.</translation>
    </message>
    <message>
        <source>The file %1 beside the word list is not a regular file.</source>
        <translation>단어 목록 옆의 %1은(는) 일반 파일이 아닙니다.</translation>
    </message>
    <message>
        <source>The file %1 beside the word list cannot be read.</source>
        <translation>단어 목록 옆의 %1을(를) 읽을 수 없습니다.</translation>
    </message>
    <message>
        <source>The file %1 beside the word list belongs to another database.</source>
        <translation>단어 목록 옆의 %1은(는) 다른 데이터베이스의 파일입니다.</translation>
    </message>
    <message>
        <source>the word is longer than %1 bytes</source>
        <translation>단어가 %1바이트보다 깁니다</translation>
    </message>
    <message>
        <source>a text is longer than %1 bytes</source>
        <translation>텍스트가 %1바이트보다 깁니다</translation>
    </message>
    <message>
        <source>repeats line %1</source>
        <translation>%1번째 줄과 중복</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Word lists (*.csv *.tsv *.txt)</source>
        <translation>단어 목록 (*.csv *.tsv *.txt)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>모든 파일 (*)</translation>
    </message>
</context>
<context>
    <name>SaveAlerts</name>
    <message>
        <source>Added</source>
        <translation>추가됨</translation>
    </message>
    <message>
        <source>We recommend you add more words to Remember list.</source>
        <translation>암기 목록에 단어를 더 추가해 보세요.</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>저장되지 않음</translation>
    </message>
</context>
<context>
    <name>tessary::AboutView</name>
    <message>
        <source>Version %1</source>
        <translation>버전 %1</translation>
    </message>
    <message>
        <source>High-contrast cards</source>
        <translation>고대비 카드</translation>
    </message>
    <message>
        <source>The words</source>
        <translation>단어 자료</translation>
    </message>
    <message>
        <source>Libraries and fonts</source>
        <translation>라이브러리와 글꼴</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>닫기</translation>
    </message>
</context>
<context>
    <name>tessary::ExportAction</name>
    <message>
        <source>Export words</source>
        <translation>단어 내보내기</translation>
    </message>
    <message>
        <source>Not exported</source>
        <translation>내보내지 못했습니다</translation>
    </message>
    <message>
        <source>Exported</source>
        <translation>내보냈습니다</translation>
    </message>
    <message>
        <source>No file was changed.</source>
        <translation>변경된 파일은 없습니다.</translation>
    </message>
    <message>
        <source>1 word written to %1.</source>
        <translation>단어 1개를 %1에 기록했습니다.</translation>
    </message>
    <message>
        <source>%1 words written to %2.</source>
        <translation>단어 %1개를 %2에 기록했습니다.</translation>
    </message>
</context>
<context>
    <name>tessary::FindPanel</name>
    <message>
        <source>Find a word or a meaning</source>
        <translation>단어나 뜻 찾기</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>찾기</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>추가</translation>
    </message>
    <message>
        <source>Found words</source>
        <translation>찾은 단어</translation>
    </message>
    <message>
        <source>No word found</source>
        <translation>찾은 단어가 없습니다</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>단어 1개</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>단어 %1개</translation>
    </message>
</context>
<context>
    <name>tessary::FirstRun</name>
    <message>
        <source>What's new</source>
        <translation>새로운 기능</translation>
    </message>
    <message>
        <source>Fastest learning</source>
        <translation>가장 빠른 학습</translation>
    </message>
    <message>
        <source>This is the fastest way for you to learn any English word.</source>
        <translation>어떤 영어 단어든 가장 빠르게 배우는 방법입니다.</translation>
    </message>
    <message>
        <source>22.000+ academic words</source>
        <translation>22,000개 이상의 학술 어휘</translation>
    </message>
    <message>
        <source>Our library includes upto 22.000+ words in IELTS, TOEFL and TOEIC test.</source>
        <translation>IELTS, TOEFL, TOEIC 시험의 단어 22,000개 이상을 담고 있습니다.</translation>
    </message>
    <message>
        <source>Multilanguages</source>
        <translation>다국어</translation>
    </message>
    <message>
        <source>English, Chinese, Japanese, Korean, Vietnamese and more in the future.</source>
        <translation>영어, 중국어, 일본어, 한국어, 베트남어, 앞으로 더 추가됩니다.</translation>
    </message>
    <message>
        <source>Let's start</source>
        <translation>시작하기</translation>
    </message>
    <message>
        <source>Meaning language</source>
        <translation>뜻 언어</translation>
    </message>
    <message>
        <source>Tap here to change the words' meaning language</source>
        <translation>여기를 눌러 뜻 언어를 바꾸세요</translation>
    </message>
    <message>
        <source>Your favorite words</source>
        <translation>좋아하는 단어</translation>
    </message>
    <message>
        <source>Tap here to add this word to remember list.</source>
        <translation>여기를 눌러 이 단어를 암기 목록에 추가하세요.</translation>
    </message>
    <message>
        <source>Pronunciation</source>
        <translation>발음</translation>
    </message>
    <message>
        <source>Tap the word or the speaker to listen pronunciation again.</source>
        <translation>단어나 스피커를 누르면 발음을 다시 들을 수 있습니다.</translation>
    </message>
</context>
<context>
    <name>tessary::ImportAction</name>
    <message>
        <source>Import words</source>
        <translation>단어 가져오기</translation>
    </message>
    <message>
        <source>Nothing was changed.</source>
        <translation>아무것도 바뀌지 않았습니다.</translation>
    </message>
    <message>
        <source>1 word added</source>
        <translation>단어 1개 추가됨</translation>
    </message>
    <message>
        <source>%1 words added</source>
        <translation>단어 %1개 추가됨</translation>
    </message>
    <message>
        <source>%1 matched in the catalogue, %2 kept as your own words.</source>
        <translation>%1개는 단어장과 일치했고, %2개는 내 단어로 저장했습니다.</translation>
    </message>
    <message>
        <source>%1 already in your list.</source>
        <translation>%1개는 이미 목록에 있습니다.</translation>
    </message>
    <message>
        <source>%1 rejected:</source>
        <translation>%1개는 가져오지 못했습니다:</translation>
    </message>
    <message>
        <source>line %1</source>
        <translation>%1번째 줄</translation>
    </message>
    <message>
        <source>and %1 more.</source>
        <translation>외 %1개.</translation>
    </message>
    <message>
        <source>Not imported</source>
        <translation>가져오지 못했습니다</translation>
    </message>
    <message>
        <source>Imported</source>
        <translation>가져왔습니다</translation>
    </message>
</context>
<context>
    <name>tessary::ListFilterBar</name>
    <message>
        <source>Filter the list (Ctrl+L)</source>
        <translation>목록 필터 (Ctrl+L)</translation>
    </message>
    <message>
        <source>Filter the list</source>
        <translation>목록 필터</translation>
    </message>
    <message>
        <source>Spelling or meaning</source>
        <translation>철자 또는 뜻</translation>
    </message>
</context>
<context>
    <name>tessary::MenuViewController</name>
    <message>
        <source>Flash card</source>
        <translation>플래시 카드</translation>
    </message>
    <message>
        <source>Remember</source>
        <translation>암기 목록</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>설정</translation>
    </message>
    <message>
        <source>About</source>
        <translation>정보</translation>
    </message>
</context>
<context>
    <name>tessary::OwnWordsBar</name>
    <message>
        <source>Find</source>
        <translation>찾기</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>가져오기</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>내보내기</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>완료</translation>
    </message>
</context>
<context>
    <name>tessary::PlayViewController</name>
    <message>
        <source>Updating new words...</source>
        <translation>새 단어를 업데이트하는 중...</translation>
    </message>
    <message>
        <source>Welcome</source>
        <translation>환영합니다</translation>
    </message>
    <message>
        <source>+ Add to remember list</source>
        <translation>+ 암기 목록에 추가</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>메뉴</translation>
    </message>
    <message>
        <source>Hear the word</source>
        <translation>단어 듣기</translation>
    </message>
    <message>
        <source>Meaning language</source>
        <translation>뜻 언어</translation>
    </message>
    <message>
        <source>Hear the word again</source>
        <translation>단어 다시 듣기</translation>
    </message>
    <message>
        <source>Add to remember list</source>
        <translation>암기 목록에 추가</translation>
    </message>
    <message>
        <source>Card</source>
        <translation>카드</translation>
    </message>
</context>
<context>
    <name>tessary::ProgressChart</name>
    <message>
        <source>Reviews a day, last 30 days</source>
        <translation>하루 복습 수 (최근 30일)</translation>
    </message>
    <message>
        <source>today</source>
        <translation>오늘</translation>
    </message>
    <message>
        <source>30 days ago</source>
        <translation>30일 전</translation>
    </message>
</context>
<context>
    <name>tessary::ProgressViewController</name>
    <message>
        <source>Progress</source>
        <translation>진행 상황</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Of your reviews of words already learnt, the share you remembered (not rated Again). The review aims to keep it at your desired retention.</source>
        <translation>이미 익힌 단어를 복습한 것 중 기억해 낸(다시를 누르지 않은) 비율입니다. 복습은 이 비율을 원하는 기억률로 유지하도록 짜입니다.</translation>
    </message>
    <message>
        <source>Reviews a day, last 30 days</source>
        <translation>하루 복습 수 (최근 30일)</translation>
    </message>
    <message>
        <source>Due today: %1</source>
        <translation>오늘 복습할 단어: %1</translation>
    </message>
    <message>
        <source>Reviewed today: %1</source>
        <translation>오늘 복습한 수: %1</translation>
    </message>
    <message>
        <source>Days in a row: %1</source>
        <translation>연속 일수: %1</translation>
    </message>
    <message>
        <source>Retention, last 30 days: %1%</source>
        <translation>기억률 (최근 30일): %1%</translation>
    </message>
    <message>
        <source>Retention, last 30 days: none yet</source>
        <translation>기억률 (최근 30일): 아직 없음</translation>
    </message>
</context>
<context>
    <name>tessary::RememberViewController</name>
    <message>
        <source>Remember</source>
        <translation>암기 목록</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>메뉴</translation>
    </message>
    <message>
        <source>Delete all</source>
        <translation>모두 삭제</translation>
    </message>
    <message>
        <source>Delete remember list 😢</source>
        <translation>암기 목록 삭제 😢</translation>
    </message>
    <message>
        <source>Do you want to delete all?</source>
        <translation>모두 삭제하시겠습니까?</translation>
    </message>
    <message>
        <source>%1 of %2 words</source>
        <translation>단어 %2개 중 %1개</translation>
    </message>
    <message>
        <source>1 word</source>
        <translation>단어 1개</translation>
    </message>
    <message>
        <source>%1 words</source>
        <translation>단어 %1개</translation>
    </message>
    <message>
        <source>Your remember list is empty. Words you save from the cards show here.</source>
        <translation>암기 목록이 비어 있습니다. 카드에서 저장한 단어가 여기에 표시됩니다.</translation>
    </message>
    <message>
        <source>No saved word matches “%1”.</source>
        <translation>“%1”에 맞는 저장된 단어가 없습니다.</translation>
    </message>
</context>
<context>
    <name>tessary::ReviewLauncher</name>
    <message>
        <source>Review the saved words (Ctrl+R)</source>
        <translation>저장한 단어 복습 (Ctrl+R)</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>복습</translation>
    </message>
    <message>
        <source>Review (none due)</source>
        <translation>복습 (예정 없음)</translation>
    </message>
    <message>
        <source>Review (%1 due)</source>
        <translation>복습 (%1개 예정)</translation>
    </message>
</context>
<context>
    <name>tessary::ReviewReminder</name>
    <message>
        <source>Words to review</source>
        <translation>복습할 단어가 있어요</translation>
    </message>
    <message>
        <source>1 word is due today.</source>
        <translation>오늘 복습할 단어가 1개 있어요.</translation>
    </message>
    <message>
        <source>%1 words are due today.</source>
        <translation>오늘 복습할 단어가 %1개 있어요.</translation>
    </message>
</context>
<context>
    <name>tessary::ReviewViewController</name>
    <message>
        <source>Done</source>
        <translation>완료</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>옵션</translation>
    </message>
    <message>
        <source>Hear the word</source>
        <translation>단어 듣기</translation>
    </message>
    <message>
        <source>Hear the word again</source>
        <translation>단어 다시 듣기</translation>
    </message>
    <message>
        <source>Show meaning</source>
        <translation>뜻 보기</translation>
    </message>
    <message>
        <source>Again</source>
        <translation>다시</translation>
    </message>
    <message>
        <source>Hard</source>
        <translation>어려움</translation>
    </message>
    <message>
        <source>Good</source>
        <translation>좋음</translation>
    </message>
    <message>
        <source>Easy</source>
        <translation>쉬움</translation>
    </message>
    <message>
        <source>Getting your words ready...</source>
        <translation>단어를 준비하는 중...</translation>
    </message>
    <message>
        <source>%1 due · %2 new</source>
        <translation>예정 %1 · 새 단어 %2</translation>
    </message>
    <message>
        <source>No words to review</source>
        <translation>복습할 단어가 없습니다</translation>
    </message>
    <message>
        <source>Add words to your remember list from the flash cards, then review them here.</source>
        <translation>플래시 카드에서 암기 목록에 단어를 추가한 뒤 여기서 복습하세요.</translation>
    </message>
    <message>
        <source>Nothing to review now</source>
        <translation>지금은 복습할 것이 없습니다</translation>
    </message>
    <message>
        <source>1 new word waits for tomorrow.</source>
        <translation>새 단어 1개가 내일을 기다립니다.</translation>
    </message>
    <message>
        <source>%1 new words wait for tomorrow.</source>
        <translation>새 단어 %1개가 내일을 기다립니다.</translation>
    </message>
    <message>
        <source>The next word is due at %1.</source>
        <translation>다음 단어는 %1에 복습합니다.</translation>
    </message>
    <message>
        <source>The next word is due tomorrow.</source>
        <translation>다음 단어는 내일 복습합니다.</translation>
    </message>
    <message>
        <source>The next word is due on %1.</source>
        <translation>다음 단어는 %1에 복습합니다.</translation>
    </message>
    <message>
        <source>Not saved</source>
        <translation>저장되지 않음</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>복습</translation>
    </message>
    <message>
        <source>New words a day: %1</source>
        <translation>하루 새 단어 수: %1</translation>
    </message>
    <message>
        <source>Desired retention: %1%</source>
        <translation>목표 기억률: %1%</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>취소</translation>
    </message>
    <message>
        <source>New words a day</source>
        <translation>하루 새 단어 수</translation>
    </message>
    <message>
        <source>Desired retention</source>
        <translation>목표 기억률</translation>
    </message>
    <message>
        <source>Higher keeps more words in mind, with more reviews a day.</source>
        <translation>높을수록 더 많은 단어를 기억하지만 하루 복습량도 늘어납니다.</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>진행 상황</translation>
    </message>
    <message>
        <source>Your progress (P)</source>
        <translation>나의 진행 상황 (P)</translation>
    </message>
    <message>
        <source>Daily reminder: %1</source>
        <translation>매일 알림: %1</translation>
    </message>
    <message>
        <source>Daily reminder: off</source>
        <translation>매일 알림: 끔</translation>
    </message>
    <message>
        <source>Daily reminder</source>
        <translation>매일 알림</translation>
    </message>
    <message>
        <source>A desktop notification at this time when words are due.</source>
        <translation>복습할 단어가 있으면 이 시각에 데스크톱 알림을 보내요.</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>끔</translation>
    </message>
</context>
<context>
    <name>tessary::SettingViewController</name>
    <message>
        <source>Hide name</source>
        <translation>단어 숨기기</translation>
    </message>
    <message>
        <source>Hide pronunciation</source>
        <translation>발음 숨기기</translation>
    </message>
    <message>
        <source>Hide mean</source>
        <translation>뜻 숨기기</translation>
    </message>
    <message>
        <source>Lazy time</source>
        <translation>대기 시간</translation>
    </message>
    <message>
        <source>Voice</source>
        <translation>음성</translation>
    </message>
    <message>
        <source>Menu</source>
        <translation>메뉴</translation>
    </message>
    <message>
        <source>Choose an option!</source>
        <translation>옵션을 선택하세요!</translation>
    </message>
</context>
<context>
    <name>tessary::WhatsNewSheet</name>
    <message>
        <source>Version %1</source>
        <translation>버전 %1</translation>
    </message>
</context>
<context>
    <name>tessary::WordTableView</name>
    <message>
        <source>Delete</source>
        <translation>삭제</translation>
    </message>
</context>
</TS>