#!/usr/bin/env python3
"""Writes library/util/WordsBlackListEntries.cpp: the display-name filter's list.

The list is the base words and phrases below followed by spellings that put digits and symbols in
place of letters ("sh1t", "$lut", "f*ck"). Every entry but the first is stored with one leading
blank, which the comparison trims away. Run from the repository root:

    tools/generate_words_blacklist.py > library/util/WordsBlackListEntries.cpp
"""

import sys

# Profanity and insults.
PROFANITY = """
fuck fucks fucked fucker fuckers fucking fuckin fuckhead fuckheads fuckface fuckwit fuckwits fuckoff
fuckup fuckups fuckboy fucktard fucktards fuckstick fuckbag fucknut fucknuts fuckall fuckery
motherfucker motherfuckers motherfucking muthafucka mothafucka mofo clusterfuck
shit shits shitty shitted shitting shithead shitheads shitface shitbag shitbags shithole shitholes
shitstain shitlist shitload shitfaced shitter bullshit bullshitter horseshit dipshit apeshit batshit
chickenshit
ass asses asshole assholes asshat asshats asswipe asswipes assclown assface asshead asskisser
assmunch dumbass dumbasses jackass jackasses fatass smartass badass kickass lardass hardass
arse arses arsehole arseholes arsewipe
bitch bitches bitchy bitching bitchass sonofabitch
bastard bastards
damn damned dammit goddamn goddamned goddammit
piss pissed pisser pissing pisshead pissoff
crap crappy
cunt cunts cunty
twat twats twatwaffle
wanker wankers wank wanking wanked wankstain
prick pricks
dick dicks dickhead dickheads dickface dickwad dickweed dickbag dickish dickless
cock cocks cockhead cocksucker cocksuckers cocksucking cockface cockmunch cockwomble
bollocks bollock bugger buggered buggery bellend bellends knobhead knobend tosser tossers
douche douches douchebag douchebags scumbag scumbags
slut sluts slutty whore whores whorish hoe hoes skank skanks skanky 
jerkoff jackoff numbnuts nutjob
turd turds
bloodyhell fucktwit fuckwad fuckload shitbird shitshow shithouse assbag assbandit asscrack assfuck
cuntface cuntbag dickhole dicksucker cockblock cockmaster twatface bitchface slutbag whorebag skankhole
""".split()

# Sexual terms and body parts used as insults.
SEXUAL = """
sex sexy sexx sexxx xxx porn porno pornos porny pornhub pornstar pornography
penis penises vagina vaginas vulva labia clit clits clitoris
boob boobs boobies booby tit tits titty titties tittys
nipple nipples breasts areola
pussy pussies  poontang punani punany
dildo dildos vibrator buttplug fleshlight
orgasm orgasms orgy orgies cum cums cumming cumshot cumshots cumslut jizz jizzed jism
semen sperm spunk splooge ejaculate ejaculation precum
blowjob blowjobs handjob handjobs rimjob rimjobs footjob titjob boobjob
anal anus butthole buttholes buttfuck buttfucker
masturbate masturbating masturbation masturbator fap fapping
horny boner boners erection hardon
hooker hookers prostitute prostitutes  pimp pimps
milf milfs dilf gilf 
nude nudes nudity naked
cameltoe
bdsm bondage fetish kinky
threesome foursome gangbang gangbangs bukkake creampie deepthroat
hentai rule34 yiff
incest
testicle testicles scrotum nutsack ballsack ballbag
sodomy sodomize sodomite
queef smegma
fellatio cunnilingus felch felching
sixtynine
stripper strippers
whorehouse brothel
horndog
dickpic nudepic
sexting

upskirt
voyeur
titfuck tittyfuck cumdump cumbucket jizzface blowme suckmydick lickmypussy eatmypussy sexslave sextoy
analsex oralsex phonesex strapon pegging fingerbang cocktease prickteaser camwhore sexbomb
""".split()

# Words of sexual violence and abuse.
ABUSE = """
rape raped raping rapist rapists
molest molested molester molesting
pedo pedos pedophile pedophiles paedo paedophile pedobear
bestiality zoophile necrophile necrophilia
grope groper
""".split()

# Slurs against groups of people.
SLURS = """
nigger niggers nigga niggas niggah nigguh nigar  negro negroes
chink chinks gook gooks spic spics spick wetback wetbacks beaner beaners
kike kikes kyke coon coons darkie darkies darky jigaboo jiggaboo
raghead ragheads towelhead towelheads paki pakis wog wogs
wop wops dago dagos honky honkey honkies redskin redskins injun squaw
chinaman jap japs zipperhead kraut krauts polack polacks yid yids hymie heeb
golliwog sambo
fag fags faggot faggots faggy fagot dyke dykes homo homos lesbo lesbos
tranny trannies shemale shemales ladyboy poof poofs poofter pooftah queer queers
retard retards retarded tard tards spaz spazz spastic  mongoloid
cripple
""".split()

# Hate and cruelty.
HATE = """
nazi nazis hitler heil kkk neonazi swastika
kys
""".split()

# Phrases of two or more words; matched anywhere in a name, also inside longer words.
PHRASES = """
fuck you|fuck off|fuck me|fuck her|fuck him|fuck them|fuck this|fuck that
fuck face|fuck head|fuck boy|fuck wit|fuck up|fuck all|go fuck|get fucked|fucking hell
mother fucker|mutha fucka|mother fucking|shut the fuck|what the fuck|for fucks sake
eat shit|shit head|shit face|shit hole|shit bag|holy shit|piece of shit|bull shit|horse shit|dip shit
shit eater|eat my shit
ass hole|ass wipe|kiss my ass|kick ass|bad ass|dumb ass|fat ass|jack ass
up your ass|in your ass|ass licker|ass kisser|ass muncher|butt hole|butt plug|butt fuck
son of a bitch|son of a whore|stupid bitch|dumb bitch|little bitch|bitch ass
dick head|dick face|dick wad|big dick|dick pic|dick sucker
cock sucker
suck my dick|suck my cock|suck my balls|suck my ass|suck my tits
lick my dick|lick my balls|lick my ass|lick my pussy|lick my tits|lick my cock
eat my dick|eat my ass|eat my pussy|eat my cock|eat my balls
show me your tits|show me your boobs|show me your pussy
blow job|hand job|rim job|foot job|tit job|boob job|deep throat
jerk off|jack off|beat off|beat your meat|rub one out
camel toe|golden shower|anal sex|oral sex|phone sex|cyber sex|sex toy|sex slave|sex doll
lets fuck
big tits|nice tits|big boobs|tight pussy|wet pussy
pussy licker|pussy eater|pussy grabber|grab her pussy
my penis|big penis|my balls|hairy balls|nut sack|ball sack
cum shot|cum slut|cum dump|cum bucket|cum face|cum guzzler|swallow cum
porn star|porn hub
tea bagging|ball licker|knob head|wank stain
white power|white pride world|sieg heil|heil hitler|hitler did nothing wrong|gas the jews|kill the jews
kill yourself|go kill yourself|kill urself|hang yourself|slit your wrists|drink bleach
sand nigger|porch monkey|jungle bunny|tar baby|spear chucker|moon cricket|dune coon|mud people
rag head|towel head|camel jockey|slant eye|slant eyes|ching chong|yellow peril|wet back|taco bender
dirty jew|jew boy|filthy jew|dirty arab|dirty mexican|go back to africa|back to your country
die in a fire|die bitch|die fag|die nigger|kill niggers|kill fags
f u c k|s h i t|c u n t|b i t c h|n i g g e r|n i g g a|d i c k|c o c k|p u s s y
fuk you|fuk off|fck you|fck off|fvck you|phuck you|phuk you
dirty slut|dirty whore
gang bang|dry hump|doggy style
child porn|kiddie porn|kid porn|preteen sex|teen sex|underage sex
rape you|raped you|rape him|i will rape|date rape
fucking retard|stupid retard|window licker
gay fag|fag boy|faggot boy|butt pirate|fudge packer|pillow biter|carpet muncher|muff diver
""".replace("\n", "|").split("|")

GROUPS = [PROFANITY, SEXUAL, ABUSE, SLURS, HATE]

# Digits and symbols that stand in for letters.
SUBSTITUTES = {"a": "4@", "e": "3", "i": "1!", "o": "0", "s": "5$", "t": "7+", "l": "1", "g": "9"}
VOWELS = "aeiou"
MAX_VARIANTS = 2


def variants(word):
    """Other spellings of a word, most common first."""
    found = []

    def add(spelling):
        if spelling != word and spelling not in found:
            found.append(spelling)

    # Every substitute for every letter class, one class at a time.
    for letter, substitutes in SUBSTITUTES.items():
        if letter in word:
            for substitute in substitutes:
                add(word.replace(letter, substitute))
    # All classes at once.
    full = word
    for letter, substitutes in SUBSTITUTES.items():
        full = full.replace(letter, substitutes[0])
    add(full)
    # The first vowel starred out.
    for index, letter in enumerate(word):
        if letter in VOWELS:
            add(word[:index] + "*" + word[index + 1:])
            break
    # Longer words get one doubled final letter ("fuckk", "shitt").
    if len(word) >= 4:
        add(word + word[-1])
    return found[:MAX_VARIANTS]


def entries():
    words = []
    for group in GROUPS:
        for word in group:
            if word not in words:
                words.append(word)
    phrases = []
    for phrase in PHRASES:
        phrase = phrase.strip()
        if phrase and phrase not in phrases:
            phrases.append(phrase)
    spelled = []
    for word in words:
        for spelling in variants(word):
            if spelling not in words and spelling not in spelled:
                spelled.append(spelling)
    return words + phrases + spelled, len(phrases)


def main():
    listed, phrase_count = entries()
    for entry in listed:
        assert entry.isascii() and entry == entry.strip() and entry == entry.lower() and "\"" not in entry
        assert "\\" not in entry
    out = sys.stdout
    out.write("// Generated by tools/generate_words_blacklist.py; edit the lists there.\n")
    out.write(f"// {len(listed)} entries, {phrase_count} of them phrases.\n")
    out.write('#include "library/util/WordsBlackList.h"\n\n')
    out.write("namespace Orvalis::Utilities {\n\n")
    out.write("const std::vector<std::string>& WordsBlackList::Entries() {\n")
    out.write("    static const std::vector<std::string> blackList{\n")
    for index, entry in enumerate(listed):
        text = entry if index == 0 else " " + entry
        out.write(f'        "{text}",\n')
    out.write("    };\n")
    out.write("    return blackList;\n")
    out.write("}\n\n")
    out.write("} // namespace Orvalis::Utilities\n")
    print(f"{len(listed)} entries, {phrase_count} phrases", file=sys.stderr)


if __name__ == "__main__":
    main()
