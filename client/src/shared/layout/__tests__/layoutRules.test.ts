import { describe, expect, it } from 'vitest';
import { SECTION_FLAGS, initialSectionFlags, type SectionFlags } from '../../../services/core/settings/utils/sectionFlags';
import { menuSections } from '../utils/menuSections';
import { jumpTarget, pageButtons } from '../utils/pageButtons';

const all = Object.fromEntries(SECTION_FLAGS.map((flag) => [flag, true])) as SectionFlags;
const base = { isTaxi: false, isMobileHost: false, sublessee: false, subleaseOnly: false };
const keys = (flags: SectionFlags, extra = {}) =>
  menuSections({ flags, ...base, ...extra }).map((section) => `${section.key}: ${section.items.map((item) => item.key).join(' ')}`);

describe('side menu', () => {
  it('shows every section for a user with every right', () => {
    expect(keys(all)).toEqual([
      'main: dashboard orders catalog clients metrics integrations',
      'modules: tasks leads workshop shop finance deliveries blacklist verification documents sms-center',
      'services: geolocation wialon wazzup widget ringostat binotel site-builder',
    ]);
  });

  it('hides what the flags refuse, and integrations outside KZT', () => {
    expect(keys({ ...initialSectionFlags(), INTEGRATIONS: false })).toEqual(['main: dashboard', 'modules: blacklist verification']);
  });

  it('a sublease-only user sees only the sublease entry', () => {
    expect(keys(all, { sublessee: true, subleaseOnly: true })).toEqual(['services: sublease']);
  });

  it('taxi tenants see a garage', () => {
    const catalog = menuSections({ flags: all, ...base, isTaxi: true })[0].items.find((item) => item.key === 'catalog');
    expect(catalog).toMatchObject({ icon: 'garage', label: 'common.label.garage' });
  });
});

describe('pager buttons', () => {
  it.each([
    [1, 5, [1, 2, 3, 4, 5]],
    [3, 7, [1, 2, 3, 4, 5, 6, 7]],
    [4, 20, [1, 2, 3, 4, 5, 'jump-forward', 20]],
    [17, 20, [1, 'jump-back', 16, 17, 18, 19, 20]],
    [10, 20, [1, 'jump-back', 9, 10, 11, 'jump-forward', 20]],
  ])('page %i of %i', (current, total, expected) => {
    expect(pageButtons(current, total)).toEqual(expected);
  });

  it('jumps five pages, within the first and last', () => {
    expect(jumpTarget(10, 20, 'jump-forward')).toBe(15);
    expect(jumpTarget(18, 20, 'jump-forward')).toBe(20);
    expect(jumpTarget(3, 20, 'jump-back')).toBe(1);
  });
});
